# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64-posix).
#   cmake -S . -B build/mingw --toolchain cmake/mingw-w64-x86_64.cmake -DBUILD_TESTING=OFF
# The POSIX thread model is the one whose libstdc++ has std::thread and std::mutex (GCC 12's
# win32 model has neither). Every program is linked fully static, so an .exe needs no DLL
# beside it: only system DLLs (KERNEL32, msvcrt, SHELL32) are imported.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_AR ${MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers only from the target's tree; programs (code generators) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread go into each .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs built for Windows (try_run, add_test on an .exe target) run under Wine. The
# Debian launcher script prints a hint about 32-bit Wine on standard error unless WINEDEBUG
# turns all channels off, so the 64-bit loader is named directly.
find_program(WINE64_LOADER NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(WINE64_LOADER NAMES wine64 wine)
if(WINE64_LOADER)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${WINE64_LOADER}")
endif()
