#!/usr/bin/env bash
# Builds the libraries the web page links (SDL2, SDL2_ttf, SDL2_mixer, FreeType, zlib, SQLite) for
# WebAssembly from Debian 12's own source packages, into a cache kept outside the build tree.
# Prints the install prefix on its last line. The cache key is this script plus the package versions,
# so a second build reuses the libraries and any change here builds them anew.
set -euo pipefail
source "$(dirname "$0")/web-env.sh"

# Debian 12 source versions. zlib is pinned to the release archive: its security-archive sources
# are not served.
sources=(
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "zlib=1:1.2.13.dfsg-1"
  "sqlite3=3.40.1-2+deb12u2"
)

key=$( (cat "$0"; printf '%s\n' "${sources[@]}"; emcc --version | head -1) | sha256sum | cut -c1-16)
root="${GD_WEB_DEPS:-$HOME/.cache/glimmerdeep/web-deps}"
prefix="$root/$key"
if [[ -f "$prefix/.done" ]]; then
  echo "$prefix"
  exit 0
fi

jobs="${GD_WEB_JOBS:-4}"
work="$root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache" "$work/src" "$prefix"
log="$work/build.log"
echo "Building the web libraries into $prefix (log: $log)" >&2

# A private source list, so the machine's own apt sources stay as they are.
echo "deb-src http://deb.debian.org/debian bookworm main" >"$work/apt/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
apt-get "${apt_opts[@]}" update -qq >>"$log" 2>&1
(cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only "${sources[@]}" >>"$log" 2>&1)
for dsc in "$work"/src/*.dsc; do
  (cd "$work/src" && dpkg-source --no-check -x "$dsc" >>"$log" 2>&1)
done
srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
# Built for size: every byte of the libraries is in the page's download.
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG")
step() {
  echo "  $1" >&2
  echo "=== $1" >>"$log"
}
run() { "$@" >>"$log" 2>&1 || {
  tail -40 "$log" >&2
  echo "web-deps: failed: $*" >&2
  exit 1
}; }

# Each library builds in its own background job where nothing it needs is missing.
build_zlib() {
  # Its dfsg tarball lacks a file its CMakeLists needs; the configure script works.
  local s
  s=$(srcdir zlib)
  (cd "$s" && run emconfigure ./configure --static --prefix="$prefix" && run emmake make -j"$jobs" install)
}
build_sqlite() {
  # The amalgamation is made with the host tools, then compiled alone with emcc.
  local s b
  s=$(srcdir sqlite3)
  b="$work/sqlite-build"
  mkdir -p "$b"
  (cd "$b" && run "$s/configure" --disable-tcl && run make sqlite3.c)
  # Without the parts the game's store never calls (JSON, UTF-16, shared cache, ...).
  run emcc -Oz -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
    -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_JSON -DSQLITE_OMIT_DEPRECATED \
    -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_UTF16 \
    -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_TCL_VARIABLE
  run emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$b/sqlite3.h" "$prefix/include/"
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
Name: SQLite
Description: SQL database engine
Version: 3.40.1
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF
}
build_sdl2() {
  local s
  s=$(srcdir libsdl2)
  run emcmake cmake -S "$s" -B "$work/sdl2-build" "${cmake_common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF
  run cmake --build "$work/sdl2-build" -j"$jobs"
  run cmake --install "$work/sdl2-build"
}
build_freetype() {
  # Only the TrueType driver and what it needs (the game's font is TrueType, hinted by its own
  # instructions): the other formats' drivers and the auto-hinter are never registered, so the
  # linker leaves them out.
  local s modules="$work/freetype-modules"
  s=$(srcdir freetype)
  mkdir -p "$modules"
  cat >"$modules/gd_ftmodule.h" <<EOF
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
EOF
  run emcmake cmake -S "$s" -B "$work/freetype-build" "${cmake_common[@]}" -DFT_REQUIRE_ZLIB=ON \
    -DCMAKE_C_FLAGS="-I$modules -DFT_CONFIG_MODULES_H='<gd_ftmodule.h>'" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  run cmake --build "$work/freetype-build" -j"$jobs"
  run cmake --install "$work/freetype-build"
}
build_ttf() {
  local s
  s=$(srcdir libsdl2-ttf)
  run emcmake cmake -S "$s" -B "$work/ttf-build" "${cmake_common[@]}" -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
  run cmake --build "$work/ttf-build" -j"$jobs"
  run cmake --install "$work/ttf-build"
  write_pc SDL2_ttf 2.20.1 "-lSDL2_ttf -lfreetype -lz"
}
build_mixer() {
  # Every codec off: the game hands the mixer raw samples it synthesised itself.
  local s
  s=$(srcdir libsdl2-mixer)
  run emcmake cmake -S "$s" -B "$work/mixer-build" "${cmake_common[@]}" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_WAVE=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  run cmake --build "$work/mixer-build" -j"$jobs"
  run cmake --install "$work/mixer-build"
  write_pc SDL2_mixer 2.6.2 "-lSDL2_mixer"
}
# The static SDL2_ttf and SDL2_mixer builds install no pkg-config files.
write_pc() {
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
Name: $1
Description: $1 for WebAssembly
Version: $2
Requires: sdl2
Libs: -L\${prefix}/lib $3
Cflags: -I\${prefix}/include/SDL2
EOF
}

step "zlib, SQLite and SDL2"
build_zlib &
z=$!
build_sqlite &
q=$!
build_sdl2 &
d=$!
wait $z
step "FreeType"
build_freetype &
f=$!
wait $d
wait $f
step "SDL2_ttf and SDL2_mixer"
build_ttf &
t=$!
build_mixer &
m=$!
wait $t
wait $m
wait $q
touch "$prefix/.done"
rm -rf "$work"
echo "$prefix"
