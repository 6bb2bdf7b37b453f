# The Octave package: `cmake --build build --target octave-package` writes
# build/voxkit-VERSION.tar.gz in Octave's package layout, staged from the
# source tree by MakeOctavePackage.cmake (see there). Included after every
# module is added: it lists them all.
get_property(_modules GLOBAL PROPERTY VOXKIT_MODULES)
get_property(_helpFiles GLOBAL PROPERTY VOXKIT_HELP_FILES)
set(VOXKIT_PACKAGE_FILE ${CMAKE_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz)
set(_settings ${CMAKE_BINARY_DIR}/octave-package/settings.cmake)
file(CONFIGURE OUTPUT ${_settings} CONTENT [=[
set(NAME "@PROJECT_NAME@")
set(VERSION "@PROJECT_VERSION@")
set(DATE "@VOXKIT_RELEASE_DATE@")
set(SOURCE_DIR "@CMAKE_SOURCE_DIR@")
set(STAGE_DIR "@CMAKE_BINARY_DIR@/octave-package/stage")
set(OUTPUT "@VOXKIT_PACKAGE_FILE@")
set(OCTAVE_CLI "@OCTAVE_CLI@")
set(MODULES "@_modules@")
set(HELP_FILES "@_helpFiles@")
]=] @ONLY)
add_custom_target(octave-package
  COMMAND ${CMAKE_COMMAND} -DSETTINGS=${_settings}
          -P ${CMAKE_SOURCE_DIR}/cmake/MakeOctavePackage.cmake
  COMMENT "Octave package ${VOXKIT_PACKAGE_FILE}"
  VERBATIM)
