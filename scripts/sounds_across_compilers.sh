#!/usr/bin/env bash
# Builds the sound generator with every C++ compiler present (g++, clang++) at several
# optimisation levels, renders every shipped sound and compares it byte for byte with
# base/. The shipped files must not depend on the compiler that made them.
#   scripts/sounds_across_compilers.sh [compiler...]     (default: g++ clang++)
# Prints one line per build and a closing "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."

compilers=("$@")
[ ${#compilers[@]} -gt 0 ] || compilers=(g++ clang++)
# The flags veldo_toolkit is built with (tools/CMakeLists.txt), under each optimisation
# level; -march=native adds fused multiply-adds wherever the processor has them.
common=(-std=c++17 -ffp-contract=off -fno-fast-math -Itools -Isrc)
levels=("-O0" "-O2" "-O2 -march=native")
sources=(tools/veldo_sounds.cpp tools/lib/synth.cpp tools/lib/sound_assets.cpp tools/lib/wav_file.cpp)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
found=0
for cxx in "${compilers[@]}"; do
  if ! command -v "$cxx" >/dev/null; then
    echo "skipped: $cxx is not installed"
    continue
  fi
  found=$((found + 1))
  for level in "${levels[@]}"; do
    name="$cxx $level"
    out="$work/$found-${level//[^a-z0-9]/_}"
    # shellcheck disable=SC2086 # the level holds several flags
    if ! "$cxx" "${common[@]}" $level "${sources[@]}" -o "$out.bin" 2>"$out.log"; then
      echo "FAILED: $name does not build: $(head -n 1 "$out.log")"
      failed=$((failed + 1))
      continue
    fi
    if ! "$out.bin" "$out" >/dev/null; then
      echo "FAILED: $name: the generator did not run"
      failed=$((failed + 1))
      continue
    fi
    differing=()
    while IFS= read -r -d '' file; do
      relative=${file#"$out"/}
      cmp -s "$file" "base/$relative" || differing+=("$relative")
    done < <(find "$out" -name '*.wav' -print0 | sort -z)
    count=$(find "$out" -name '*.wav' | wc -l)
    if [ "$count" -eq 0 ]; then
      echo "FAILED: $name rendered no sound"
      failed=$((failed + 1))
    elif [ ${#differing[@]} -gt 0 ]; then
      echo "FAILED: $name renders differently: ${differing[*]}"
      failed=$((failed + 1))
    else
      echo "ok: $name renders all $count sounds as shipped"
      passed=$((passed + 1))
    fi
  done
done
[ "$found" -gt 0 ] || { echo "FAILED: no C++ compiler found"; failed=$((failed + 1)); }
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
