# Sanitizer and fuzz builds are optimised a little so that the heavier tests (unpacking, drawing)
# stay quick and the fuzz targets run thousands of inputs a second.
if(NOT TVK_SANITIZE STREQUAL "" OR TVK_FUZZ)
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
  # The drawing layer's pixel loops are left without coverage tracing: they took most of a game
  # target's time and tell the fuzzer nothing about the packets.
  set(_ignorelist ${PROJECT_SOURCE_DIR}/fuzz/coverage_ignore.txt)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
                      -fsanitize-coverage-ignorelist=${_ignorelist})
  # Neither make nor ccache looks into the list: an edit to it re-runs CMake, and the list's hash on
  # every compile line rebuilds what it changes (else the old objects, or ccache's, would stay).
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_ignorelist})
  file(SHA1 ${_ignorelist} _ignorelist_hash)
  string(SUBSTRING ${_ignorelist_hash} 0 12 _ignorelist_hash)
  add_compile_definitions(TVK_COVERAGE_IGNORELIST_${_ignorelist_hash})
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
