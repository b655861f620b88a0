# Headers nearly every source includes, compiled once per target.
set(CORVEX_PCH_STD <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <set> <sstream> <string> <string_view> <utility> <vector>)

# corvex_precompile(TARGET [QT] [TESTS])
# Test executables of one kind (with Qt or without) share the header of the first of them: their
# definitions match. Each library keeps its own, as its export macro differs.
function(corvex_precompile target)
    if(NOT CORVEX_PCH)
        return()
    endif()
    cmake_parse_arguments(A "QT;TESTS" "" "" ${ARGN})
    # Precompiled on request in an optimised GCC 12 build, the standard headers bring the false warnings
    # that CMakeLists.txt names: there, and only there, they are off.
    if(NOT CORVEX_PCH_DEFAULT)
        target_compile_options(${target} PRIVATE
            -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    endif()
    if(A_TESTS)
        set(kind CORVEX_PCH_TESTS_${A_QT})
        get_property(first GLOBAL PROPERTY ${kind})
        if(first)
            target_precompile_headers(${target} REUSE_FROM ${first})
            return()
        endif()
        set_property(GLOBAL PROPERTY ${kind} ${target})
    endif()
    set(headers ${CORVEX_PCH_STD})
    if(A_TESTS)
        list(APPEND headers <gtest/gtest.h>)
        if(A_QT)
            list(APPEND headers <QTest>)
        endif()
    endif()
    if(A_QT)
        list(APPEND headers ${CMAKE_SOURCE_DIR}/cmake/PrecompiledQt.h)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# corvex_library(NAME DIRS dir... [LINKS lib...] [QT])
# A shared library built from every source below the given folders.
function(corvex_library name)
    cmake_parse_arguments(A "QT" "" "DIRS;LINKS" ${ARGN})
    set(sources)
    foreach(d ${A_DIRS})
        file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.h)
        list(APPEND sources ${s})
    endforeach()
    if(NOT sources)
        set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${stub} "// no sources yet\nnamespace {}\n")
        list(APPEND sources ${stub})
    endif()
    add_library(${name} SHARED ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_LINKS})
    if(A_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        corvex_precompile(${name} QT)
    else()
        corvex_precompile(${name})
    endif()
    add_dependencies(${name} corvex_data)
endfunction()

# corvex_test(NAME DIRS dir... LINKS lib... [SHARDS n] [COST n] [APART ctest=Suite.Test...] [QT])
# One GoogleTest executable from every test source below the given folders. CTest runs it whole, or in n
# GoogleTest shards that spread a long executable over the cores. Each entry runs its tests in a random
# order and prints the seed ("Randomizing tests' orders with a seed of N"); GTEST_RANDOM_SEED=N in the
# environment of ctest runs that order again.
# COST (default: SHARDS) orders a fresh ctest run: the costliest tests start first. Each APART test runs
# as the CTest of the given name only, not in the shards.
function(corvex_test name)
    cmake_parse_arguments(A "QT" "SHARDS;COST" "DIRS;LINKS;APART" ${ARGN})
    set(sources)
    foreach(d ${A_DIRS})
        file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.h)
        list(APPEND sources ${s})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE CORVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE ${A_LINKS} GTest::gmock GTest::gtest)
    # Test sources are compiled a few to a unit: each one repeats the same GoogleTest and library code.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    if(A_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        corvex_precompile(${name} QT TESTS)
    else()
        corvex_precompile(${name} TESTS)
    endif()
    if(NOT A_SHARDS)
        set(A_SHARDS 1)
    endif()
    if(NOT A_COST)
        set(A_COST ${A_SHARDS})
    endif()
    # QT_QPA_PLATFORM=offscreen comes from the Qt test main and ./dev test. An entry that hangs fails after
    # CORVEX_TEST_TIMEOUT seconds, far beyond the longest entry's time on two cores.
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/testtmp)
    set(apart)
    foreach(entry ${A_APART})
        string(REPLACE "=" ";" pair ${entry})
        list(GET pair 0 test)
        list(GET pair 1 filter)
        list(APPEND apart ${filter})
        add_test(NAME ${test} COMMAND ${name} --gtest_shuffle --gtest_filter=${filter})
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "CORVEX_TEST_TMP=${CMAKE_BINARY_DIR}/testtmp"
            COST ${A_COST} TIMEOUT ${CORVEX_TEST_TIMEOUT})
    endforeach()
    set(filter)
    if(apart)
        list(JOIN apart ":" filter)
        set(filter --gtest_filter=-${filter})
    endif()
    math(EXPR last "${A_SHARDS} - 1")
    foreach(i RANGE ${last})
        if(A_SHARDS EQUAL 1)
            set(test ${name})
        else()
            set(test ${name}.${i})
        endif()
        add_test(NAME ${test} COMMAND ${name} --gtest_shuffle ${filter})
        set_tests_properties(${test} PROPERTIES
            ENVIRONMENT "CORVEX_TEST_TMP=${CMAKE_BINARY_DIR}/testtmp;GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i}"
            COST ${A_COST} TIMEOUT ${CORVEX_TEST_TIMEOUT})
    endforeach()
endfunction()

# corvex_embed_text(TARGET FILE FUNCTION)
# Adds to the library a function `std::string_view FUNCTION()` (namespace-qualified) that returns the
# bytes of FILE as they were at build time; the library declares the function in a header of its own.
function(corvex_embed_text target file function)
    if(NOT TARGET corvex_embed_text)
        add_executable(corvex_embed_text ${CMAKE_SOURCE_DIR}/cmake/tools/EmbedText.cpp)
    endif()
    get_filename_component(base ${file} NAME_WE)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/generated/${target}_${base}_text.cpp)
    add_custom_command(OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
        COMMAND corvex_embed_text ${file} ${source} ${function}
        DEPENDS corvex_embed_text ${file}
        COMMENT "Embedding ${base}")
    target_sources(${target} PRIVATE ${source})
endfunction()
