#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game on the shipped base/ folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/packages.sh
scripts/build.sh veldo
export ALSOFT_CONF="${ALSOFT_CONF:-$PWD/scripts/alsoft.conf}"
exec ./build/veldo "$@"
