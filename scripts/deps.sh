#!/usr/bin/env bash
# Installs the Debian packages Folimo builds and tests with, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git ccache clang-19 libclang-rt-19-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcurl4-openssl-dev libzip-dev libsqlite3-dev libstb-dev
  libfreetype-dev fonts-dejavu-core fonts-wqy-microhei libsndfile1-dev libsdl2-dev libssl-dev libsodium-dev
  libcpp-httplib-dev zip unzip curl libwebkit2gtk-4.1-dev xvfb xauth
  libsimdjson-dev  # the catalogue benchmark's yardstick only
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
