# Warnings, sanitizers and the test helper shared by every target of the project.

function(offdesign_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -pedantic -Wshadow -Wconversion
                                             -Wno-sign-conversion)
    # GCC 12 at -O2 and above reports std::string concatenation as overlapping memcpy (GCC bug
    # 105329), a false alarm in the standard library's own code.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
        # With the sanitizers' instrumentation GCC 12 also takes the std::function members of
        # <regex>'s states as maybe uninitialized, another false alarm in the standard library's
        # own code; the ordinary build keeps the warning for ours.
        if(OFFDESIGN_SANITIZE)
            target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
        endif()
    endif()
    if(OFFDESIGN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(OFFDESIGN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# A plain C++ library of the project: warnings on, headers reachable as "dir/header.h".
function(offdesign_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    offdesign_warnings(${name})
endfunction()

# Every test has a bound on its time: one that waits for what never comes fails, and the run
# goes on. Generous beside the slowest test under the sanitizers.
set(OFFDESIGN_TEST_TIMEOUT 300)

# One test executable per test file, registered with CTest under its labels.
# offdesign_test(tests/foo_test.cpp DEPENDS lib... LABELS core)
function(offdesign_test source)
    cmake_parse_arguments(ARG "" "" "DEPENDS;LABELS" ${ARGN})
    get_filename_component(name ${source} NAME_WE)
    if(NOT TARGET GTest::gtest)
        find_package(GTest REQUIRED)
    endif()
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
    offdesign_warnings(${name})
    if(EMSCRIPTEN)
        offdesign_wasm_test_program(${name})
    endif()
    include(GoogleTest)
    gtest_discover_tests(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${OFFDESIGN_TEST_TIMEOUT}
                         DISCOVERY_TIMEOUT 60)
endfunction()

# A test of the window or of what paints with Qt: one QApplication on the offscreen platform
# for all its tests (tests/support/qt_test_main.cpp), labelled ui.
# offdesign_qt_test(tests/app/foo_test.cpp DEPENDS lib...)
function(offdesign_qt_test source)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    get_filename_component(name ${source} NAME_WE)
    find_package(GTest REQUIRED)
    find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
    add_executable(${name} ${source} ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} offdesign_window Qt6::Test GTest::gtest)
    offdesign_warnings(${name})
    include(GoogleTest)
    gtest_discover_tests(${name} PROPERTIES LABELS ui ENVIRONMENT QT_QPA_PLATFORM=offscreen
                         TIMEOUT ${OFFDESIGN_TEST_TIMEOUT} DISCOVERY_TIMEOUT 60)
endfunction()
