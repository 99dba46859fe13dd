# Sanitizer builds are optimised a little so that the heavier tests (unpacking, drawing) stay quick.
if(NOT TVK_SANITIZE STREQUAL "")
  add_compile_options(-O1 -g)
endif()

if(TVK_SANITIZE STREQUAL "address")
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
elseif(TVK_SANITIZE STREQUAL "thread")
  set(_san -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
elseif(NOT TVK_SANITIZE STREQUAL "")
  message(FATAL_ERROR "TVK_SANITIZE must be address, thread or empty")
endif()

if(TVK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "Fuzz targets need clang (CXX=clang++)")
  endif()
  # Every sanitizer report ends the run, so that a fuzzer finding fails `make fuzz` (and CI).
  # Optimised a little, like the sanitizer builds: unoptimised, the drawing and widget code a
  # table target runs costs several times more per input, and depth comes from inputs a second.
  add_compile_options(-O1 -g)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
