include(GoogleTest)

# pm_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library whose headers are included as "<folder>/<header>.h".
function(pm_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
    target_include_directories(${name} PUBLIC ${parent})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# Every CTest entry is bounded, so that a hung test fails fast under its own
# name instead of stalling the run.
set(PM_TEST_TIMEOUT 120 CACHE STRING "Seconds a CTest entry may run before it fails")

# pm_add_test(<name> SOURCES ... LIBS ... [GUI] [SHARDS <n>])
# A GoogleTest executable with the project's test main. Every test case
# becomes one CTest entry so that ctest can run them in parallel. With
# SHARDS the cases run in <n> processes instead (GoogleTest's sharding), for
# executables whose cases build the same costly fixtures again in every
# process; gtest's output, which ctest shows on failure, names a failing case.
function(pm_add_test name)
    cmake_parse_arguments(ARG "GUI" "SHARDS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE PmTestMainGui)
    else()
        target_link_libraries(${name} PRIVATE PmTestMain)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/Support/QtPrinters.h)
    if(ARG_SHARDS)
        math(EXPR last_shard "${ARG_SHARDS} - 1")
        foreach(shard RANGE ${last_shard})
            add_test(NAME ${name}.shard${shard} COMMAND ${name})
            set_tests_properties(${name}.shard${shard} PROPERTIES
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}"
                TIMEOUT ${PM_TEST_TIMEOUT})
        endforeach()
    else()
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${PM_TEST_TIMEOUT}
            DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

# pm_add_benchmark(<name> SOURCES ... LIBS ...)
function(pm_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
