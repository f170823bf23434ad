#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: apt-get skips what is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libbullet-dev librecast-dev nlohmann-json3-dev libboost1.81-dev
  # the models' reader (glTF files, authored by content/models/scripts)
  libtinygltf-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the desktop front end: window, GL loader, text shaping, sound, screenshots, fonts
  libsdl2-dev libsdl2-ttf-dev libharfbuzz-dev libepoxy-dev libgl-dev libgl1-mesa-dri
  libopenal-dev libsndfile1-dev libpng-dev fonts-noto-core
  # the screenshot tests draw on a virtual display with Mesa's software renderer
  xvfb xauth
  # the build synthesises the sounds with a script (standard library only)
  python3
)
# make fuzz: clang's libFuzzer
if [ "${1:-}" = "--fuzz" ]; then packages+=(clang-16 libclang-rt-16-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
