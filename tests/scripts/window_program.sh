#!/usr/bin/env bash
# The glimmerdeep program runs the headless driver, --help, --version and bad command lines
# without the window's libraries, and starts the window program for everything else: from the
# build folder, from an installed tree, and with a clear error when the window program is gone.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
export XDG_CACHE_HOME="$dir/cache"

needed=$(readelf -d "$game" | grep NEEDED || true)
if grep -qiE 'SDL|libz\.|libpulse|libasound|libX|libwayland' <<<"$needed"; then
  echo "glimmerdeep loads a window library:"
  echo "$needed"
  exit 1
fi

# Alone in a folder, without its window program.
mkdir "$dir/alone"
cp "$game" "$dir/alone/glimmerdeep"
alone="$dir/alone/glimmerdeep"
[[ $(printf 'quit\n' | "$alone" --headless --prefs "" 2>/dev/null) == '{"ok":true}' ]]
"$alone" --version | grep -q '^glimmerdeep '
"$alone" --help | grep -q -- '--headless'
code=0
"$alone" --no-such-option 2>/dev/null || code=$?
[[ $code == 2 ]] || { echo "a bad command line exits with $code, not 2"; exit 1; }
code=0
"$alone" --prefs "" --screenshot "$dir/alone.png" --frames 1 2>"$dir/alone.log" || code=$?
if grep -q "has no window" "$dir/alone.log"; then
  echo "this build has no window: nothing more to check"
  exit 0
fi
[[ $code == 1 ]] || { echo "a missing window program exits with $code, not 1"; cat "$dir/alone.log"; exit 1; }
grep -q "the window program is missing" "$dir/alone.log" || { cat "$dir/alone.log"; exit 1; }
[[ ! -e "$dir/alone.png" ]]

# Installed: bin/glimmerdeep finds the window program under libexec/.
if [[ -n "${GD_BINARY_DIR:-}" ]]; then
  cmake --install "$GD_BINARY_DIR" --prefix "$dir/usr" >/dev/null
  [[ -x "$dir/usr/libexec/glimmerdeep/glimmerdeep-window" && ! -e "$dir/usr/bin/glimmerdeep-window" ]]
  "$dir/usr/bin/glimmerdeep" --prefs "" --seed 11 --scene level1 --screenshot "$dir/installed.png" \
    --frames 1 2>"$dir/installed.log" || { cat "$dir/installed.log"; exit 1; }
fi

# From the build folder, the window's options reach the window program as they were given.
"$game" --prefs "" --seed 11 --scene level1 --screenshot "$dir/built.png" --frames 1 2>/dev/null
python3 - "$dir" <<'PY'
import os, sys
d = sys.argv[1]
shots = [os.path.join(d, n) for n in ("built.png", "installed.png") if os.path.exists(os.path.join(d, n))]
assert shots, "no screenshot was written"
for s in shots:
    with open(s, "rb") as f:
        assert f.read(8) == b"\x89PNG\r\n\x1a\n", s
if len(shots) == 2:
    assert open(shots[0], "rb").read() == open(shots[1], "rb").read(), "installed and built pictures differ"
PY
echo "window program: ok"
