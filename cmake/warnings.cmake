# Warnings for the project's own targets, linked PRIVATE so that they never leak to dependants.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall
  -Wextra
  -Wpedantic
  -Wshadow             # a local hiding another name is a classic source of wrong results
  -Wconversion         # implicit narrowing of integers
  -Wsign-conversion
  -Wold-style-cast
  -Wnon-virtual-dtor
  -Woverloaded-virtual
  -Wnull-dereference
  -Wdouble-promotion
  -Wformat=2           # printf-style formats checked against their arguments
  -Wimplicit-fallthrough
  $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond -Wduplicated-branches -Wlogical-op -Wuseless-cast>
  $<$<BOOL:${WARNINGS_AS_ERRORS}>:-Werror>)
