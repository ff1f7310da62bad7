#!/usr/bin/env bash
# Installs the Debian packages the game needs, skipping those already present; --for-tests adds
# what scripts/test.sh and the tests it runs call: the format check, the programs the tests start
# or inspect a store or window with, and clang with libFuzzer for the fuzz targets.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  xvfb xauth libgl-dev libgles-dev libegl-dev libgl1-mesa-dri libglm-dev libenet-dev
  libsqlite3-dev libssl-dev nettle-dev nlohmann-json3-dev libcpp-httplib-dev libcli11-dev
  libspdlog-dev libfmt-dev
)
if [ "${1:-}" = "--for-tests" ]; then
  packages+=(clang-format openssl strace sqlite3 xdotool libxtst-dev clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
