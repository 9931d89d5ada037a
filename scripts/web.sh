#!/usr/bin/env bash
# The game as a web page.
#   scripts/web.sh build         libraries (cached), the game for WebAssembly, the page in build/web/site/
#   scripts/web.sh serve [PORT]  serves build/web/site/ on 127.0.0.1 (default port 8000)
#   scripts/web.sh test [DIR]    plays the built page in headless Chromium as a phone (its
#                                screenshots go to DIR, default build/web/screenshots), then
#                                in headless Firefox ESR and in WebKitGTK under Xvfb
#   scripts/web.sh score         Lighthouse's scores of the built page (performance, accessibility,
#                                best practices, SEO)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
site="$root/build/web/site"

build() {
  source scripts/web-env.sh
  local prefix host
  # One library build at a time: two builds of the same cache would delete each other's work.
  local deps="${GD_WEB_DEPS:-$HOME/.cache/glimmerdeep/web-deps}"
  mkdir -p "$deps"
  prefix=$(flock "$deps/.lock" bash scripts/web-deps.sh | tail -1)
  # CMake keeps the libraries it found: a build made against other libraries starts afresh, or
  # it would go on linking the old ones.
  if [[ "$(cat build/web/game/.libraries 2>/dev/null)" != "$prefix" ]]; then
    rm -rf build/web/game
    mkdir -p build/web/game
    echo "$prefix" >build/web/game/.libraries
  fi
  # The header-only libraries, copied out of /usr so that the host's C headers stay out of
  # the WebAssembly build.
  host="$root/build/web/host-headers"
  mkdir -p "$host/include" "$host/share/cmake"
  cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/pcg_*.hpp "$host/include/"
  cp -r /usr/share/cmake/nlohmann_json "$host/share/cmake/"

  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
  # -sUSE_SDL=0 keeps emscripten's own SDL headers and JavaScript SDL out of the way of ours.
  # Built for size, across the game's libraries at link time: every byte is downloaded, and the
  # frames' time goes to the GPU and the browser, not to the game's code (GD_WEB_OPT=-O3 to
  # compare).
  local flags="-sUSE_SDL=0 -fexceptions -flto"
  local opt="${GD_WEB_OPT:--Oz}"
  emcmake cmake -S . -B build/web/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DGD_TESTS=OFF \
    -DCMAKE_FIND_ROOT_PATH="$prefix;$host" -DCMAKE_PREFIX_PATH="$prefix;$host" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELEASE="$opt -DNDEBUG" >build/web/configure.log ||
    {
      cat build/web/configure.log
      exit 1
    }
  cmake --build build/web/game -j"${GD_WEB_JOBS:-6}" --target glimmerdeep gd_web_icons gd_bare_page
  rm -rf "$site"
  mkdir -p "$site"
  cmake -DGAME=build/web/game -DWEB=web -DSITE="$site" -P web/assemble.cmake
  echo "web page: $site/index.html"
}

serve() {
  [[ -f "$site/index.html" ]] || {
    echo "no page yet: run scripts/web.sh build" >&2
    exit 1
  }
  exec python3 web/serve.py "$site" "${1:-8000}"
}

browser_test() {
  [[ -f "$site/index.html" ]] || {
    echo "no page yet: run scripts/web.sh build" >&2
    exit 1
  }
  local shots="${1:-$root/build/web/screenshots}"
  mkdir -p "$shots"
  # puppeteer-core and selenium-webdriver as the lock file pins them, without a browser of their
  # own: Debian's chromium, firefox-esr and WebKitGTK.
  if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.installed-lock.json 2>/dev/null; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error &&
      cp package-lock.json node_modules/.installed-lock.json)
  fi
  # Every browser runs, whatever the one before it found; the stage fails if any failed.
  local times=() failed=0 line
  # The desktop game, for the save file that goes from the page to the desktop and back.
  local desktop
  for desktop in "$root/build/test/app/glimmerdeep" "$root/build/release/app/glimmerdeep" ""; do
    [[ -x "$desktop" ]] && break
  done
  GD_DESKTOP_GAME="$desktop" run_browser chromium node tests/web/phone_test.mjs "$site" "$shots"
  run_browser firefox node tests/web/firefox_test.mjs "$site"
  # The MiniBrowser needs a display; 1280x1024 holds its 447x844 window.
  run_browser webkit xvfb-run -a -s "-screen 0 1280x1024x24" node tests/web/webkit_test.mjs "$site"
  printf -v line '%s, ' "${times[@]}"
  echo "web test times: ${line%, }"
  return "$failed"
}

# Lighthouse's scores of the built page (tests/web/score, pinned apart from the tests' packages).
score() {
  [[ -f "$site/index.html" ]] || {
    echo "no page yet: run scripts/web.sh build" >&2
    exit 1
  }
  if ! cmp -s tests/web/score/package-lock.json tests/web/score/node_modules/.installed-lock.json 2>/dev/null; then
    (cd tests/web/score && npm ci --no-audit --no-fund --loglevel=error &&
      cp package-lock.json node_modules/.installed-lock.json)
  fi
  node tests/web/score/score.mjs "$site"
}

# One browser's test: NAME COMMAND...; adds to browser_test's times and failed.
run_browser() {
  local name=$1 started=$SECONDS
  shift
  if "$@"; then
    times+=("$name $((SECONDS - started)) s")
  else
    times+=("$name $((SECONDS - started)) s (FAILED)")
    failed=1
  fi
}

case "${1:-}" in
  build) build ;;
  serve) serve "${2:-}" ;;
  test) browser_test "${2:-}" ;;
  score) score ;;
  *)
    echo "usage: scripts/web.sh build | serve [PORT] | test [DIR] | score" >&2
    exit 2
    ;;
esac
