#!/usr/bin/env bash
# The main job: build the library and run the example host under Wine.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/build.sh"
. "$ROOT/scripts/wine-env.sh"
cd "$BUILD_DIR/bin"
"$WINE" zovhost.exe "$@"
