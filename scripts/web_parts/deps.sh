#!/usr/bin/env bash
# Builds the browser build's libraries from Debian's own sources with emcc, static for wasm32,
# without threads, into a prefix outside the tree. The prefix is keyed by the compiler's
# version, each source package's version and this file, so it is rebuilt only when one of them
# changes. Prints the prefix on its last line.
#
# Only what the game links is built (no demos, tests or extras; SDL2 with video, audio and
# events alone), and SDL2, whose configure runs its checks one at a time, is built beside the
# others so every core has work.
#
# The system's apt lists are left alone: sources come through a private list and state folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs="${MENAGERIE_WEB_JOBS:-$(nproc)}"
# emcc's JavaScript tools need Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cache="${MENAGERIE_WEB_CACHE:-$HOME/.cache/menagerie-web}"
sources=(bullet sqlite3 libsdl2 fmtlib nlohmann-json3 googletest recastnavigation)

apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts"
cat >"$apt_dir/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
LIST
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir"
          -o "Dir::Cache::archives=$apt_dir/archives" -o "Debug::NoLocking=1"
          -o "APT::Sandbox::User=$(id -un)")
# The list is refreshed at most once a day; a stale list only means an older key.
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null)" ]; then
    apt-get "${apt_opts[@]}" update -qq >/dev/null
fi

source_version() {  # the newest version of a source package in the private list
    apt-cache "${apt_opts[@]}" showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -1
}
versions=""
for s in "${sources[@]}"; do versions+="$s=$(source_version "$s");"; done
key="$( { emcc --version | sed -n 1p; echo "$versions"; cat "$0"; } | sha256sum | cut -c1-16)"
prefix="$cache/$key/prefix"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/$key/work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/lib/pkgconfig" "$prefix/include"
log="$cache/$key/build.log"
: >"$log"
echo "web: building the libraries for wasm32 into $prefix (log: $log)" >&2

fetch() {  # source package -> its unpacked folder
    (cd "$work" && apt-get "${apt_opts[@]}" source -qq "$1" >>"$log" 2>&1)
    find "$work" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -1
}

flags="-O2 -fexceptions"
dep_log="$log"
cmake_dep() {  # source folder, cmake options... (logs to $dep_log)
    local src="$1" log="$dep_log"
    shift
    emcmake cmake -S "$src" -B "$src/build-wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR=node "$@" >>"$log" 2>&1
    cmake --build "$src/build-wasm" -j"$jobs" >>"$log" 2>&1
    cmake --install "$src/build-wasm" >>"$log" 2>&1
}

step() { echo "web:   $1" >&2; }

# Fetched one after another (apt shares its folders), built side by side.
sdl2_src="$(fetch libsdl2)"
step "SDL2 (beside the others)"
(
    dep_log="$log.sdl2"
    # The game opens a GL window and an audio device, and reads events: nothing else of SDL's.
    off=()
    for sub in JOYSTICK HAPTIC HIDAPI SENSOR POWER RENDER LOCALE MISC FILESYSTEM; do
        off+=("-DSDL_$sub=OFF")
    done
    cmake_dep "$sdl2_src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_PTHREADS=OFF \
        -DSDL_THREADS=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON "${off[@]}"
) &
sdl2_job=$!

step "fmt"
cmake_dep "$(fetch fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
step "nlohmann-json"
cmake_dep "$(fetch nlohmann-json3)" -DJSON_BuildTests=OFF
step "googletest"
cmake_dep "$(fetch googletest)" -Dgtest_disable_pthreads=ON
step "bullet"
# Bullet 2 only (the game's physics); Bullet 3's GPU libraries are not linked.
cmake_dep "$(fetch bullet)" -DBUILD_BULLET3=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
step "recast/detour"
cmake_dep "$(fetch recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF

step "SQLite"
# The release source has no single-file build: the host generates it, emcc compiles it.
sqlite="$(fetch sqlite3)"
(cd "$sqlite" && ./configure >>"$log" 2>&1 && make -j"$jobs" sqlite3.c >>"$log" 2>&1)
emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA \
    -c "$sqlite/sqlite3.c" -o "$work/sqlite3.o" >>"$log" 2>&1
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite/sqlite3.h" "$sqlite/sqlite3ext.h" "$prefix/include/"
sqlite_version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$sqlite/sqlite3.h")"
cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$prefix
Name: SQLite
Description: SQL database engine (wasm32)
Version: $sqlite_version
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
PC

if ! wait "$sdl2_job"; then
    echo "web: building SDL2 failed (log: $log.sdl2)" >&2
    exit 1
fi
cat "$log.sdl2" >>"$log" && rm -f "$log.sdl2"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
