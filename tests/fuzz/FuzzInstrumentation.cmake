# Compiler flags of a fuzzing build (VELARO_BUILD_FUZZ): every library is
# instrumented for libFuzzer's coverage and built with AddressSanitizer and
# UndefinedBehaviorSanitizer; any undefined behaviour ends the run like a
# crash, so the fuzzer keeps the input. The targets themselves link the
# fuzzer runtime (tests/fuzz/CMakeLists.txt). Included by the top-level
# CMakeLists.txt before the libraries are made.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VELARO_BUILD_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
endif()

set(VELARO_SANITIZERS address,undefined)
add_compile_options(-fsanitize=fuzzer-no-link,${VELARO_SANITIZERS}
  -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=${VELARO_SANITIZERS})
