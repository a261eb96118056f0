#!/usr/bin/env bash
# Builds the game (and the benchmarks) in Release into a folder of their own, from this
# working tree or from a git revision, so figures can be measured side by side:
#   scripts/build_release.sh OUT [REV]
# prints the program's path (OUT/veldo). With REV the revision is checked out into
# OUT/source first (a worktree of this repository, removed again by `git worktree prune`
# once OUT is deleted).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1")
source=$PWD
if [ $# -ge 2 ]; then
  mkdir -p "$out"
  if [ ! -d "$out/source" ]; then git worktree add --detach "$out/source" "$2" >/dev/null 2>&1; fi
  source=$out/source
fi
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$source" -B "$out/build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$out/build" -j"$(nproc)" --target veldo bench_key_to_speech >/dev/null
echo "$out/build/veldo"
