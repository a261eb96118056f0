#!/usr/bin/env bash
# Fuzzes the harnesses of tests/fuzz with libFuzzer (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer), one target after another, at the lowest priority.
#   scripts/fuzz.sh                  every target, 60 seconds each
#   scripts/fuzz.sh TARGET [SECONDS] one target (maze, maze_check, tga, speech_text,
#                                    text_file, vfs_path, sound_file, ...)
#   FUZZ_RUNS=N scripts/fuzz.sh ...  stops each target after N executions, or after
#                                    SECONDS, whichever comes first
# New inputs that reach new code go to build-fuzz/corpus/TARGET (the seeds in
# tests/fuzz/corpus stay as they are); a finding is written to build-fuzz/findings/
# and the script stops with status 1. Copy a fixed finding into the target's seed
# corpus so the test suite replays it. Each run's figures go to build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
if ! command -v clang++ >/dev/null; then
  echo "clang++ is needed for fuzzing (scripts/packages.sh installs it)" >&2
  exit 2
fi

targets=()
if [ $# -ge 1 ] && [ "$1" != all ]; then
  targets=("$1")
else
  for f in tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$f" .cpp)
    [ "$name" = fuzz_support ] || targets+=("${name#fuzz_}")
  done
fi
seconds=${2:-60}
runs=${FUZZ_RUNS:--1}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# A build folder of its own: all the code is instrumented for libFuzzer's coverage.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDO_SANITIZE=ON -DVELDO_FUZZ=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
build=()
for t in "${targets[@]}"; do build+=(--target "fuzz_$t"); done
nice -n 19 cmake --build build-fuzz -j"$(nproc)" "${build[@]}"

mkdir -p build-fuzz/findings build-fuzz/logs
# Leaks are checked at the end of each input; the game's own singletons stay alive on
# purpose (mount list, texture cache), which libFuzzer's per-input check tolerates.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# System libraries' own leaks, each named with its reason (shared with sanitize.sh).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
# The harnesses' mounted folders live here (in memory when the machine has /dev/shm);
# removed at the end even when a fuzzer stopped on a finding.
shm=/dev/shm; [ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
export VELDO_FUZZ_WORKSPACE=$(mktemp -d "$shm/veldo-fuzz-run-XXXXXX")
trap 'rm -rf "$VELDO_FUZZ_WORKSPACE"' EXIT
status=0
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus"
  log=build-fuzz/logs/$t.log
  echo "== fuzzing $t for ${seconds}s"
  quiet=()
  # libmpg123 (inside libsndfile) writes a line to standard error for nearly every
  # broken MP3 frame: about 40,000 lines a second, gigabytes of log an hour. libFuzzer
  # keeps its own and the sanitizers' reports when it closes the target's.
  [ "$t" = sound_file ] && quiet=(-close_fd_mask=2)
  if ! nice -n 19 build-fuzz/fuzz_"$t" "$PWD/$corpus" "$PWD/tests/fuzz/corpus/$t" "${quiet[@]}" \
        -max_total_time="$seconds" -runs="$runs" -max_len=8192 -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$PWD/build-fuzz/findings/$t-" -print_final_stats=1 >"$log" 2>&1; then
    echo "!! $t: finding, see $log and build-fuzz/findings/" >&2
    status=1
  fi
  executed=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  took=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o '[0-9]* second' | grep -o '[0-9]*' || echo "$seconds")
  echo "$t: $executed executions in ${took}s, corpus $(ls "$corpus" | wc -l) files"
done
exit $status
