# ThreadSanitizer for compile and link of the targets that link this.
add_library(thread_sanitizer INTERFACE)
target_compile_options(thread_sanitizer INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
target_link_options(thread_sanitizer INTERFACE -fsanitize=thread)
