#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build zovservices and run its
# tests under Wine. Idempotent: when everything is present it returns at once.
set -euo pipefail

need=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || need+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix)
command -v x86_64-w64-mingw32-dlltool >/dev/null 2>&1 || need+=(binutils-mingw-w64-x86-64)
[ -x /usr/lib/wine/wine64 ] || need+=(wine64)
command -v gendef >/dev/null 2>&1 || need+=(mingw-w64-tools)
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v ninja >/dev/null 2>&1 || need+=(ninja-build)
[ -d /usr/src/googletest ] || need+=(googletest)
command -v dpkg-source >/dev/null 2>&1 || need+=(dpkg-dev)
command -v tclsh >/dev/null 2>&1 || need+=(tcl)

if [ ${#need[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi
