#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
#   --test  also what the tests need (the web page's build and browser test among them)
#   --web   also what the web page's build and browser test need
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config git
  libsdl2-dev libsdl2-ttf-dev
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libpcg-cpp-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)
# The web page: emscripten, the tools that fetch and unpack Debian's sources of the libraries,
# fontTools to cut the font down to the game's characters,
# and the browsers and node that run its tests (WebKitGTK's MiniBrowser comes with its driver and
# opens on Xvfb).
web=(emscripten dpkg-dev python3-fonttools chromium firefox-esr webkit2gtk-driver xvfb xauth)
command -v node >/dev/null || web+=(nodejs)
command -v npm >/dev/null || web+=(npm)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(clang libclang-rt-14-dev sqlite3 time librapidcheck-dev "${web[@]}")
elif [[ "${1:-}" == "--web" ]]; then
  packages+=("${web[@]}")
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if (( ${#missing[@]} )); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
fi
