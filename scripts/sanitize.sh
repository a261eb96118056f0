#!/usr/bin/env bash
# Builds everything with clang's AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer into build-sanitize/ and runs the whole test suite there. Any memory
# error, undefined behaviour or leak of our own fails the test it happens in.
# Extra arguments go to ctest (for example -R maze).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
root=$PWD

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Without libFuzzer's coverage instrumentation (scripts/fuzz.sh builds that in
# build-fuzz/): it would only slow the build and the suite that CI runs here.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDO_SANITIZE=ON -DVELDO_FUZZ=OFF \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
cmake --build build-sanitize -j"$(nproc)"

# Leaks of system libraries themselves (never of our objects) are suppressed, each
# named in scripts/lsan.supp with the reason; libraries loaded at run time stay mapped
# so that their leaks can be named (scripts/keep_libraries_loaded.c).
cc -shared -fPIC -O2 -o build-sanitize/libkeep_libraries_loaded.so scripts/keep_libraries_loaded.c
export LD_PRELOAD=$root/build-sanitize/libkeep_libraries_loaded.so${LD_PRELOAD:+:$LD_PRELOAD}
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-sanitize
ctest --output-on-failure -j"$(nproc)" --timeout 1800 "$@"
