# GNU Octave's MEX interface: headers from mkoctfile; the host resolves the
# mex/mx symbols when it loads a module, so nothing is linked.
find_program(MKOCTFILE mkoctfile REQUIRED)
find_program(OCTAVE_CLI octave-cli REQUIRED)
execute_process(COMMAND ${MKOCTFILE} -p INCFLAGS
  OUTPUT_VARIABLE _oct_inc OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "-I" "" _oct_inc "${_oct_inc}")
separate_arguments(OCTAVE_INCLUDE_DIRS UNIX_COMMAND "${_oct_inc}")

add_library(octave_mex INTERFACE)
target_include_directories(octave_mex SYSTEM INTERFACE ${OCTAVE_INCLUDE_DIRS})

set(MEX_OUTPUT_DIR ${CMAKE_BINARY_DIR}/mex)
file(MAKE_DIRECTORY ${MEX_OUTPUT_DIR})

# add_module(name [SOURCES extra...] [LIBS lib...]): the module name.mex,
# built from name.cpp and any extra sources, linked with the kit and the
# given libraries.
function(add_module name)
  cmake_parse_arguments(MOD "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${name}.cpp ${MOD_SOURCES})
  target_link_libraries(${name} PRIVATE gatekit ${MOD_LIBS})
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic)
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".mex"
    LIBRARY_OUTPUT_DIRECTORY ${MEX_OUTPUT_DIR})
  set_property(GLOBAL APPEND PROPERTY VOXKIT_MODULES ${name})
endfunction()
