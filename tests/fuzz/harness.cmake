# What every fuzz harness project sets up: C++20, clang, and libFuzzer with
# ASan and UBSan on everything it builds.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz harness needs clang (-DCMAKE_CXX_COMPILER=clang++)")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# The libraries of the program link Orvalia::CompileOptions for their
# warnings; here the options above are everything's.
add_library(orvalia_compile_options INTERFACE)
add_library(Orvalia::CompileOptions ALIAS orvalia_compile_options)

set(ORVALIA_SRC ${CMAKE_CURRENT_LIST_DIR}/../../src)
# The framework's sources by concern (ORVALIA_FRAMEWORK_CORE_SOURCES: what
# needs QtCore alone).
include(${ORVALIA_SRC}/framework/sources.cmake)
