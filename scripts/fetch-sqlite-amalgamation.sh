#!/usr/bin/env bash
# fetch-sqlite-amalgamation.sh
# Builds SQLite's single-file amalgamation (sqlite3.c, sqlite3.h) from Debian's
# sqlite3 source package (see fetch-source.sh) into the third-party cache,
# keyed by the package version, and prints the folder that holds the two files.
# A second call with the same version reuses the cache.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cache="${ZOV_CACHE_DIR:-$HOME/.cache/zovservices}"
mkdir -p "$cache"

src="$(bash "$ROOT/scripts/fetch-source.sh" sqlite3)"
version="${src##*/sqlite3-}"
dest="$cache/sqlite3-amalgamation-$version"

# Serialise concurrent builds of the same cache entry (parallel configures).
exec 9>"$cache/.lock-sqlite3-amalgamation"
flock 9

if [ ! -f "$dest/.done" ]; then
    work="$dest.tmp"
    rm -rf "$work"
    mkdir -p "$work"
    # Configured out of the source tree, so the cached sources stay pristine.
    (cd "$work" && "$src/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) || {
        echo "building the SQLite amalgamation failed; see $work/configure.log and $work/make.log" >&2
        exit 1
    }
    rm -rf "$dest"
    mkdir -p "$dest"
    cp "$work/sqlite3.c" "$work/sqlite3.h" "$dest/"
    rm -rf "$work"
    touch "$dest/.done"
fi
echo "$dest"
