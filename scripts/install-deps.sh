#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with; only those missing, so it is safe to run twice.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libvorbis-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libprotobuf-dev protobuf-compiler libzip-dev libxxhash-dev
  libhowardhinnant-date-dev libfmt-dev libspdlog-dev libtweeny-dev
  libcairo2-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  fonts-dejavu-core fonts-wqy-microhei xvfb xauth
  clang libclang-rt-14-dev
  clang-format clang-tidy
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
