# The Qt-free libraries built for WebAssembly with Debian's emscripten (emcmake; see the README's
# "WebAssembly" section), and their tests run under node. Included by the top-level CMakeLists.txt
# when the toolchain is emscripten's.

# No window, benchmark, fuzzing or Debian hardening in a browser.
set(OFFDESIGN_BUILD_APP OFF CACHE BOOL "" FORCE)
set(OFFDESIGN_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(OFFDESIGN_BUILD_FUZZ OFF CACHE BOOL "" FORCE)
set(OFFDESIGN_HARDENING OFF CACHE BOOL "" FORCE)

# The calculation reports its faults by exceptions, which emscripten leaves out unless asked; and
# no multiplication and addition may fuse into one rounding, so that the numbers are the native
# build's bit for bit.
add_compile_options(-fexceptions -ffp-contract=off)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# emcc's link runs node scripts that need acorn, which Debian keeps in /usr/share/nodejs.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Programs of the build (the tests, and gtest's listing of them) run under node. emcmake asks for
# "node --experimental-wasm-threads", which node 20 refuses; and the generated JavaScript would
# fetch() its .wasm file by name, which node's fetch cannot, so node runs without it.
find_program(OFFDESIGN_NODE NAMES node nodejs NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${OFFDESIGN_NODE};--no-experimental-fetch"
    CACHE STRING "How programs of the WebAssembly build run" FORCE)

# Libraries of headers alone serve from the host, outside emscripten's system root: Eigen from its
# own folder; the tests' JSON reader from a copy of its headers, as its package names /usr/include,
# which would bring the host's C library in.
if(NOT Eigen3_DIR)
    find_path(Eigen3_DIR Eigen3Config.cmake PATHS /usr/share/eigen3/cmake /usr/lib/cmake/eigen3
              NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
endif()
if(OFFDESIGN_BUILD_TESTS AND NOT nlohmann_json_DIR AND EXISTS /usr/include/nlohmann/json.hpp)
    set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
    file(COPY /usr/include/nlohmann DESTINATION ${host_headers})
    set(nlohmann_json_DIR ${CMAKE_BINARY_DIR}/host-packages)
    file(COPY /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake
         DESTINATION ${nlohmann_json_DIR})
    file(WRITE ${nlohmann_json_DIR}/nlohmann_jsonConfig.cmake
         "if(NOT TARGET nlohmann_json::nlohmann_json)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                          INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
endif()
")
endif()

# GoogleTest from the sources Debian ships (googletest), built for WebAssembly like the rest.
if(OFFDESIGN_BUILD_TESTS)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest)
        add_library(GTest::gtest ALIAS gtest)
        add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
endif()

# A test program under node sees the machine's own files (the fixtures, the examples, temporary
# folders) and ends with the test's status.
function(offdesign_wasm_test_program target)
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
endfunction()
