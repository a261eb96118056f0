#!/usr/bin/env bash
# The walk-by-ear benchmark (bench/walk_by_ear.cpp) of this tree beside the one of another
# commit, each with its own sounds and code: the other commit is checked out in a worktree
# of its own and built there (with ccache when present), and the two benchmarks run in
# turns, RUNS times each. Prints per maze the medians of the game time to the exit and of
# the time taken to compute it, this tree's beside the other's.
#   scripts/walk_by_ear_beside.sh [COMMIT [RUNS]]
# COMMIT defaults to where this branch left main (git merge-base HEAD main); RUNS to 3.
# The build folder of this tree is build/ (or $VELDO_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."

commit=${1:-$(git merge-base HEAD main)}
runs=${2:-3}
here_build=${VELDO_BUILD:-build}
short=$(git rev-parse --short "$commit")

work=$(mktemp -d)
other="$work/veldo-$short"
cleanup() {
  git worktree remove --force "$other" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

echo "building bench_walk_by_ear of $short in $other"
git worktree add --detach --quiet "$other" "$commit"
cmake -S "$other" -B "$other/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$other/build" -j2 --target bench_walk_by_ear >/dev/null
echo "building bench_walk_by_ear of this tree in $here_build"
cmake --build "$here_build" -j2 --target bench_walk_by_ear >/dev/null

# One line per maze and run: "tree maze game-seconds compute-seconds".
results="$work/results"
: >"$results"
run() {
  local tree=$1 binary=$2
  "$binary" | sed -n 's/^ *\([0-9A-Za-z_]*\) *\(exit\|NOT FOUND\) after *\([0-9.]*\) s of game time.*; \([0-9.]*\) s to compute$/\1 \3 \4/p' |
    while read -r maze game compute; do echo "$tree $maze $game $compute"; done >>"$results"
}
for ((k = 1; k <= runs; ++k)); do
  # Alternate which goes first, so that neither always meets the machine in the same state.
  if ((k % 2)); then
    run this "$here_build/bench_walk_by_ear"
    run other "$other/build/bench_walk_by_ear"
  else
    run other "$other/build/bench_walk_by_ear"
    run this "$here_build/bench_walk_by_ear"
  fi
done

echo "walk by ear, medians of $runs runs: game time to the exit (compute time)"
printf '  %-16s %-22s %-22s\n' maze "this tree" "$short"
for maze in $(cut -d' ' -f2 "$results" | sort -u); do
  line="  $(printf '%-16s' "$maze")"
  for tree in this other; do
    line+=$(awk -v tree="$tree" -v maze="$maze" '
      $1 == tree && $2 == maze { game[++n] = $3; compute[n] = $4 }
      function median(v, n,   i, j, t) {
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
        return v[int((n + 1) / 2)]
      }
      END {
        if (n == 0) printf " %-22s", "-"
        else printf " %7.1f s (%6.2f s)    ", median(game, n), median(compute, n)
      }' "$results")
  done
  echo "$line"
done
