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

# Test sources are compiled for a quick build: light optimisation and line
# tables only (the code under test keeps the build type's flags), with
# GoogleTest and Qt precompiled once per kind of test executable
# (tests/Support) unless a compiler cache serves the build. Every test source
# gets the printers that make gtest show Qt texts readably.
function(pm_test_compile_options target)
    target_compile_options(${target} PRIVATE -O1 -g1)
endfunction()

function(pm_test_headers target pch_target)
    if(PM_PRECOMPILE_TEST_HEADERS)
        target_precompile_headers(${target} REUSE_FROM ${pch_target})
    else()
        target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/Support/QtPrinters.h)
    endif()
endfunction()

# pm_add_test(<name> SOURCES ... LIBS ... [GUI] [SESSION_BUS] [SHARDS <n>] [X11_CASES <filter>])
# A GoogleTest executable with the project's test main, run by CTest as one
# process, or as <n> processes that share its cases (GoogleTest's sharding)
# so that ctest runs them in parallel. With SESSION_BUS each process gets a
# D-Bus session bus of its own (dbus-run-session), so that tests which
# claim the program's bus name do not meet. A process per case would build the
# same fixtures again for every case. gtest's output, which ctest shows on
# failure, names a failing case, and the last case started when one hangs.
# X11_CASES (a gtest filter) runs those cases once more on a virtual X
# display with Qt's X11 platform, whose key scheme the offscreen one lacks
# (Ctrl+U, Ctrl+K edit a line there).
function(pm_add_test name)
    cmake_parse_arguments(ARG "GUI;EACH_CASE;SESSION_BUS" "SHARDS;X11_CASES" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE PmTestMainGui)
        pm_test_headers(${name} PmTestPchGui)
    else()
        target_link_libraries(${name} PRIVATE PmTestMain)
        pm_test_headers(${name} PmTestPch)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    pm_test_compile_options(${name})
    set(bus)
    if(ARG_SESSION_BUS)
        set(bus dbus-run-session --)
    endif()
    if(ARG_X11_CASES)
        add_test(NAME ${name}.X11
            COMMAND ${bus} ${PROJECT_SOURCE_DIR}/tests/Support/on-virtual-display
                $<TARGET_FILE:${name}> --gtest_filter=${ARG_X11_CASES})
        set_tests_properties(${name}.X11 PROPERTIES TIMEOUT ${PM_TEST_TIMEOUT})
    endif()
    if(ARG_EACH_CASE)
        # Cases whose windows and databases leave state behind run one per process.
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${PM_TEST_TIMEOUT}
            DISCOVERY_TIMEOUT 60)
        return()
    endif()
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    math(EXPR last_shard "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last_shard})
        set(test_name ${name})
        if(ARG_SHARDS GREATER 1)
            set(test_name ${name}.shard${shard})
        endif()
        add_test(NAME ${test_name} COMMAND ${bus} $<TARGET_FILE:${name}>)
        set_tests_properties(${test_name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}"
            TIMEOUT ${PM_TEST_TIMEOUT})
    endforeach()
endfunction()

# pm_add_benchmark(<name> SOURCES ... LIBS ...)
# A benchmark, and a CTest entry that runs it once for a moment (a smoke run,
# no timing is checked) so that no benchmark stops working unnoticed. A
# benchmark with a fixed number of iterations takes it through
# BenchIterations (bench/BenchIterations.h), which gives one in that run.
function(pm_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark PmPrivateFolders)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
    add_test(NAME Bench.${name} COMMAND ${name} --benchmark_min_time=0.001)
    set_tests_properties(Bench.${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PM_BENCH_SMOKE=1"
        TIMEOUT ${PM_TEST_TIMEOUT})
endfunction()

# pm_path_definitions(<target> <NAME>=<value> ...)
# Definitions that hold paths of this clone or build go only to the target's
# sources that name them: the other sources then compile alike in every
# clone, so that ccache serves them to a fresh clone. (A source with
# definitions of its own is compiled outside the unity batches.)
function(pm_path_definitions target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(definition IN LISTS ARGN)
        string(REGEX MATCH "^[A-Za-z_0-9]+" name "${definition}")
        foreach(source IN LISTS sources)
            get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
            if(NOT EXISTS "${path}")
                continue()
            endif()
            file(STRINGS "${path}" uses REGEX "(^|[^A-Za-z_0-9])${name}([^A-Za-z_0-9]|$)")
            if(NOT uses)
                continue()
            endif()
            if(NOT path MATCHES "\\.cpp$")
                message(FATAL_ERROR "${name} is used in ${path}: only sources may use a path definition")
            endif()
            # A source that several targets of the folder share gets it once.
            get_source_file_property(given "${path}" COMPILE_DEFINITIONS)
            if(NOT "${definition}" IN_LIST given)
                set_property(SOURCE "${path}" APPEND PROPERTY COMPILE_DEFINITIONS "${definition}")
            endif()
        endforeach()
    endforeach()
endfunction()
