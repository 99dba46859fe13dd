# Our own code builds without warnings; the flags go on every target made with tvk_library / tvk_executable.
set(TVK_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# GCC 12's optimiser reports overlaps and out-of-bounds copies inside its own standard library
# where there are none: -Wrestrict in basic_string's operator+ and assign, -Warray-bounds and
# -Wstringop-overread in vector's range insert (each points into <bits/char_traits.h> or
# <bits/stl_algobase.h>, inlined from correct code). These three are off for it; clang, which
# builds the fuzz targets, and the sanitizers still check what they would.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TVK_WARNINGS -Wno-restrict -Wno-array-bounds -Wno-stringop-overread)
endif()

function(tvk_target_defaults target)
  target_compile_options(${target} PRIVATE ${TVK_WARNINGS})
endfunction()

# tvk_library(name SOURCES...): a static library of one folder.
function(tvk_library name)
  add_library(${name} STATIC ${ARGN})
  tvk_target_defaults(${name})
endfunction()

function(tvk_executable name)
  add_executable(${name} ${ARGN})
  tvk_target_defaults(${name})
endfunction()
