# cmake -DSETTINGS=settings.cmake -P MakeOctavePackage.cmake: stages the
# Octave package NAME-VERSION from the source tree (never from a build) and
# packs it into OUTPUT, the same bytes for the same sources:
#   DESCRIPTION, COPYING, NEWS, INDEX (by topic, from modules/Contents.m),
#   post_install.m (moves what inst/ holds beside the built modules);
#   inst/: every module's help file, Contents.m and speech.wav;
#   src/: the sources of the libraries and modules with their CMake files,
#   and the Makefile that builds them for pkg install.
include(${SETTINGS})
set(pkg ${STAGE_DIR}/${NAME}-${VERSION})
file(REMOVE_RECURSE ${STAGE_DIR})
file(MAKE_DIRECTORY ${pkg}/inst ${pkg}/src)

set(PROJECT_VERSION ${VERSION})
set(VOXKIT_RELEASE_DATE ${DATE})
configure_file(${SOURCE_DIR}/package/DESCRIPTION.in ${pkg}/DESCRIPTION @ONLY)
file(COPY ${SOURCE_DIR}/COPYING ${SOURCE_DIR}/package/NEWS ${SOURCE_DIR}/package/post_install.m
     DESTINATION ${pkg})

file(STRINGS ${pkg}/DESCRIPTION title REGEX "^Title: ")
string(REGEX REPLACE "^Title: *" "" title "${title}")
string(REPLACE ";" "," moduleList "${MODULES}")
execute_process(
  COMMAND ${OCTAVE_CLI} --norc --no-history --no-window-system --quiet
          --eval "addpath('${SOURCE_DIR}/package'); make_index('${SOURCE_DIR}/modules/Contents.m', '${pkg}/INDEX', '${NAME}', '${title}', '${moduleList}');"
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Cannot write the package's INDEX from modules/Contents.m")
endif()

file(COPY ${HELP_FILES} ${SOURCE_DIR}/modules/Contents.m ${SOURCE_DIR}/examples/speech.wav
     DESTINATION ${pkg}/inst)

file(COPY ${SOURCE_DIR}/CMakeLists.txt ${SOURCE_DIR}/package/Makefile DESTINATION ${pkg}/src)
file(COPY ${SOURCE_DIR}/cmake/Octave.cmake ${SOURCE_DIR}/cmake/Testing.cmake ${SOURCE_DIR}/cmake/module.map
     DESTINATION ${pkg}/src/cmake)
foreach(dir lib modules)
  file(COPY ${SOURCE_DIR}/${dir} DESTINATION ${pkg}/src
       FILES_MATCHING PATTERN "*.cpp" PATTERN "*.h" PATTERN "*.m" PATTERN "CMakeLists.txt"
       PATTERN "CMakeFiles" EXCLUDE)
endforeach()

# Names sorted, owner, group, modes and times fixed (the release date):
# the tarball depends on the sources alone.
execute_process(
  COMMAND tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
          --mode=u+rw,go+r,go-w --mtime=${DATE}T00:00:00Z --file=- ${NAME}-${VERSION}
  COMMAND gzip -n -9
  WORKING_DIRECTORY ${STAGE_DIR}
  OUTPUT_FILE ${OUTPUT}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Cannot pack ${OUTPUT}")
endif()
message(STATUS "Wrote ${OUTPUT}")
