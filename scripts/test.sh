#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine, each test case in its own
# process, in parallel. Extra arguments go to ctest (e.g. -R StringList).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/build.sh"
. "$ROOT/scripts/wine-env.sh"
cd "$BUILD_DIR"
# The example host is a smoke test of the main road.
(cd bin && "$WINE" zovhost.exe </dev/null) || { echo "example host failed"; exit 1; }
ctest --output-on-failure --parallel "$(nproc)" "$@"
