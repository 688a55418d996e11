#!/usr/bin/env bash
# check-package.sh BUILD_DIR
# Installs BUILD_DIR into a fresh folder and checks what a host developer
# receives: the folder's layout, the installed DLL's names against the
# declaration list, the .def, the header and both import libraries, and the
# example host built out of the tree against that folder alone (find_package)
# and run under Wine, and a host linked with zovservices.lib by lld-link.
# Runs inside a Wine environment (scripts/wine-env.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
WINE="${WINE:-/usr/lib/wine/wine64}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/installed zovservices"
log="$work/log"
run() { "$@" >"$log" 2>&1 || { cat "$log"; echo "failed: $*"; exit 1; }; }

run cmake --install "$build" --prefix "$prefix"

expected="$( (printf '%s\n' bin/zovservices.dll bin/quenza_marl.dll bin/tevnote.dll bin/plovis.dll \
                 bin/Quenza_Zelth_Launcher.dll lib/libzovservices.dll.a lib/zovservices.lib lib/zovservices.def \
                 share/zovservices/README.md share/zovservices/cmake/zovservicesConfig.cmake \
                 share/zovservices/cmake/zovservicesConfigVersion.cmake
             cd "$ROOT" && ls include/*.h) | sort)"
actual="$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"
if [ "$expected" != "$actual" ]; then
    echo "the installed folder differs from the layout:"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") || true
    exit 1
fi

bash "$ROOT/scripts/check-dll.sh" "$prefix/bin/zovservices.dll" \
    --decl "$prefix/include/zovservices_decl.h" --def "$prefix/lib/zovservices.def" \
    --header "$prefix/include/zovservices.h" \
    --implib "$prefix/lib/libzovservices.dll.a" --implib "$prefix/lib/zovservices.lib" --complete

# The host's sources alone, away from this tree; only the toolchain file comes along.
cp -r "$ROOT/examples/host" "$work/host"
run cmake -S "$work/host" -B "$work/host-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
run cmake --build "$work/host-build"
if grep -q -- "$ROOT/include" "$work/host-build/build.ninja"; then
    echo "the example host was built against the source tree's headers"; exit 1
fi
(cd "$work/host-build" && "$WINE" zovhost.exe </dev/null) >"$log" 2>&1 || { cat "$log"; echo "the example host failed"; exit 1; }
grep -q "all steps worked" "$log" || { cat "$log"; exit 1; }

# MSVC's road: the link.exe-compatible linker with zovservices.lib.
mkdir "$work/msvc"
run x86_64-w64-mingw32-gcc-posix -O1 -c -I"$prefix/include" "$ROOT/tests/package/msvc_linked_host.c" \
    -o "$work/msvc/host.obj"
run lld-link /nologo /entry:hostEntry /subsystem:console /nodefaultlib /out:"$work/msvc/host.exe" \
    "$work/msvc/host.obj" "$prefix/lib/zovservices.lib" /usr/x86_64-w64-mingw32/lib/libkernel32.a
cp "$prefix/bin/"*.dll "$work/msvc/"
(cd "$work/msvc" && "$WINE" host.exe </dev/null) >"$log" 2>&1 || { cat "$log"; echo "the host linked with zovservices.lib failed"; exit 1; }
echo "installed folder, names, example host and the MSVC-linked host: fine"
