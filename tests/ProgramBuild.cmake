# Fails when the targets scripts/run builds need a source, a library or a
# program of the tests.
execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t inputs FrachtomatTT ProgramDatabases
    OUTPUT_VARIABLE inputs RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ninja could not list the program's inputs")
endif()
if(NOT inputs MATCHES "FrachtomatTT\\.dir")
    message(FATAL_ERROR "the inputs listed are not the program's")
endif()
# The folders of the clone and of the build are left out of the paths: their
# own names may hold "tests".
string(REPLACE "${BUILD_DIR}/" "build/" inputs "${inputs}")
string(REPLACE "${SOURCE_DIR}/" "" inputs "${inputs}")
string(REGEX MATCHALL "(^|\n|/)tests/[^\n]*" tested "${inputs}")
if(tested)
    message(FATAL_ERROR "the program's build needs files of the tests:${tested}")
endif()
