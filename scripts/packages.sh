#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those missing.
# Used by run.sh and test.sh; works as root or, through sudo, as a normal user.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang
  freeglut3-dev libglu1-mesa-dev libx11-dev libxtst-dev
  libopenal-dev libsndfile1-dev
  libespeak-ng-dev espeak-ng-data
  libsdl2-dev
  libgtest-dev libgmock-dev
  xvfb xauth libgl1-mesa-dri xdotool x11-apps x11-utils imagemagick
  sox libsox-fmt-mp3 lame flac vorbis-tools
  fonts-dejavu-core libfreetype-dev libpng-dev
  libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins libao4
  dpkg-dev fakeroot lintian file
  gettext appstream
  libclang-rt-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
  [[ "$status" == ii* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
# Through env: sudo drops the caller's environment.
APT=(env DEBIAN_FRONTEND=noninteractive apt-get)
[ "$(id -u)" -eq 0 ] || APT=(sudo "${APT[@]}")
"${APT[@]}" update -qq
"${APT[@]}" install -y -qq --no-install-recommends "${missing[@]}"
