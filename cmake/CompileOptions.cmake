# Orvalia::CompileOptions: the warnings and the sanitizer every target of the
# project is built with. Each library links it PUBLIC, so that what is built
# on it (the program, the tests, the tools) is built the same way; a target
# that links none of the libraries links it itself. The options are given
# for the compilers that know them: GCC and Clang (MinGW's GCC included),
# and MSVC's warnings.
#
#   ORVALIA_WERROR    warnings are errors
#   ORVALIA_SANITIZE  "" | address (ASan and UBSan) | thread (TSan)
option(ORVALIA_WERROR "Treat compiler warnings as errors" OFF)
set(ORVALIA_SANITIZE "" CACHE STRING "Sanitizer build: empty, 'address' (ASan+UBSan) or 'thread' (TSan)")
set_property(CACHE ORVALIA_SANITIZE PROPERTY STRINGS "" address thread)
if(NOT ORVALIA_SANITIZE MATCHES "^(|address|thread)$")
    message(FATAL_ERROR "ORVALIA_SANITIZE must be empty, 'address' or 'thread'")
endif()

add_library(orvalia_compile_options INTERFACE)
add_library(Orvalia::CompileOptions ALIAS orvalia_compile_options)

set(gnu_like "$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>")
set(msvc "$<COMPILE_LANG_AND_ID:CXX,MSVC>")
target_compile_options(orvalia_compile_options INTERFACE
    $<${gnu_like}:-Wall -Wextra -Wpedantic>
    $<${msvc}:/W4>)
if(ORVALIA_WERROR)
    target_compile_options(orvalia_compile_options INTERFACE
        $<${gnu_like}:-Werror>
        $<${msvc}:/WX>)
endif()

if(ORVALIA_SANITIZE STREQUAL "address")
    set(sanitizer -fsanitize=address,undefined)
    set(sanitizer_compile_only -fno-sanitize-recover=undefined)
elseif(ORVALIA_SANITIZE STREQUAL "thread")
    set(sanitizer -fsanitize=thread)
    set(sanitizer_compile_only)
endif()
if(ORVALIA_SANITIZE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
        message(FATAL_ERROR "ORVALIA_SANITIZE needs GCC or Clang")
    endif()
    target_compile_options(orvalia_compile_options INTERFACE
        ${sanitizer} ${sanitizer_compile_only} -fno-omit-frame-pointer)
    target_link_options(orvalia_compile_options INTERFACE ${sanitizer})
endif()
