#!/usr/bin/env bash
# fetch-source.sh PACKAGE
# Unpacks Debian's source package PACKAGE (with Debian's patches applied) into
# the project's third-party cache, keyed by the package version, and prints the
# unpacked folder. A second call with the same version reuses the cache.
set -euo pipefail
pkg="$1"
cache="${ZOV_CACHE_DIR:-$HOME/.cache/zovservices}"
mkdir -p "$cache"

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# Serialise concurrent fetches of the same cache (parallel builds, CI reruns).
exec 9>"$cache/.lock-$pkg"
flock 9

src_list=/etc/apt/sources.list.d/zovservices-src.sources
if ! apt-cache showsrc "$pkg" >/dev/null 2>&1 || [ -z "$(apt-cache showsrc "$pkg" 2>/dev/null)" ]; then
    if [ ! -f "$src_list" ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$src_list" >/dev/null
    fi
    $SUDO apt-get update -q >&2
fi

version="$(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2; exit}')"
dest="$cache/$pkg-$version"
if [ ! -f "$dest/.done" ]; then
    rm -rf "$dest.tmp"
    mkdir -p "$dest.tmp"
    (cd "$dest.tmp" && apt-get source -q "$pkg" >&2)
    tree="$(find "$dest.tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)"
    rm -rf "$dest"
    mv "$tree" "$dest"
    rm -rf "$dest.tmp"
    touch "$dest/.done"
fi
echo "$dest"
