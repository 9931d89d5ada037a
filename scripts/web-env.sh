# Sourced by the web scripts: the environment Debian's emscripten needs on any PATH.
# Emscripten finds acorn only through NODE_PATH when the node on PATH is not Debian's own, and a
# pyenv shim first on PATH costs every emcc call more than half a second.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
export EMSDK_PYTHON=/usr/bin/python3
command -v emcc >/dev/null || {
  echo "emcc not found: run scripts/deps.sh --web" >&2
  exit 1
}
