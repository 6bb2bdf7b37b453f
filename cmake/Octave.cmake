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

# How every module links (the test-only kit probe too): its own definitions
# bound inside it, and only mexFunction exported (cmake/module.map).
set(VOXKIT_MODULE_LINK_OPTIONS -Wl,-Bsymbolic -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/module.map)

# The installed copy: every module with its help file and the index in one
# folder, which a user adds to Octave's path.
set(VOXKIT_INSTALL_MODULE_DIR lib/voxkit)

# The index of the modules, shown by `help` of the folder.
configure_file(${CMAKE_SOURCE_DIR}/modules/Contents.m ${MEX_OUTPUT_DIR}/Contents.m COPYONLY)
install(FILES ${MEX_OUTPUT_DIR}/Contents.m DESTINATION ${VOXKIT_INSTALL_MODULE_DIR})

# The example recording the help examples and demos read from the modules'
# own folder; empty for none (the Octave package ships it on its own).
set(VOXKIT_RECORDING ${CMAKE_SOURCE_DIR}/examples/speech.wav CACHE FILEPATH
  "The example recording installed beside the modules (empty: none)")
if(VOXKIT_RECORDING)
  configure_file(${VOXKIT_RECORDING} ${MEX_OUTPUT_DIR}/speech.wav COPYONLY)
  install(FILES ${MEX_OUTPUT_DIR}/speech.wav DESTINATION ${VOXKIT_INSTALL_MODULE_DIR})
endif()

# add_module(name [SOURCES extra...] [LIBS lib...]): the module name.mex,
# built from name.cpp and any extra sources, linked with the kit and the
# given libraries. Its help file name.m (comment lines beside name.cpp) goes
# next to it, where `help name` and `lookfor` read it; a module without one
# stops the configure step.
function(add_module name)
  cmake_parse_arguments(MOD "" "" "SOURCES;LIBS" ${ARGN})
  set(help ${CMAKE_CURRENT_SOURCE_DIR}/${name}.m)
  if(NOT EXISTS ${help})
    message(FATAL_ERROR "Module ${name} has no help file: write ${help}, comment lines "
      "in the layout of the other modules' help files (summary line, calling forms, "
      "inputs, outputs, example, see also), and add the module to modules/Contents.m.")
  endif()
  configure_file(${help} ${MEX_OUTPUT_DIR}/${name}.m COPYONLY)
  add_library(${name} MODULE ${name}.cpp ${MOD_SOURCES})
  target_link_libraries(${name} PRIVATE gatekit ${MOD_LIBS})
  target_link_options(${name} PRIVATE ${VOXKIT_MODULE_LINK_OPTIONS})
  set_target_properties(${name} PROPERTIES
    LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/module.map
    PREFIX "" SUFFIX ".mex"
    LIBRARY_OUTPUT_DIRECTORY ${MEX_OUTPUT_DIR})
  set_property(GLOBAL APPEND PROPERTY VOXKIT_MODULES ${name})
  set_property(GLOBAL APPEND PROPERTY VOXKIT_HELP_FILES ${help})
  install(TARGETS ${name} LIBRARY DESTINATION ${VOXKIT_INSTALL_MODULE_DIR})
  install(FILES ${help} DESTINATION ${VOXKIT_INSTALL_MODULE_DIR})
endfunction()
