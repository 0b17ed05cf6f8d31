# Compiler flags of a fuzzing build (VELARO_BUILD_FUZZ): every library is
# instrumented for libFuzzer's coverage and built with AddressSanitizer and
# UndefinedBehaviorSanitizer; any undefined behaviour ends the run like a
# crash, so the fuzzer keeps the input. The targets themselves link the
# fuzzer runtime (tests/fuzz/CMakeLists.txt). Included by the top-level
# CMakeLists.txt before the libraries are made.
#
# VELARO_FUZZ_SANITIZERS=OFF leaves the sanitizers out (coverage only, at the
# build type's optimisation): a build for throughput, many times faster per
# input, that finds crashes, hangs and the targets' own checks but no memory
# faults or leaks (run.sh FUZZ_FAST=1, in build-fuzz-fast).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VELARO_BUILD_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
endif()

option(VELARO_FUZZ_SANITIZERS "Fuzz targets with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
if(VELARO_FUZZ_SANITIZERS)
  set(VELARO_SANITIZERS address,undefined)
  add_compile_options(-fsanitize=fuzzer-no-link,${VELARO_SANITIZERS}
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${VELARO_SANITIZERS})
else()
  # Linked too, so that programs without the fuzzer's main (the application)
  # get the coverage callbacks.
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()
