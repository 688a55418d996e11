#!/usr/bin/env bash
# wine_env_test.sh WAITER_EXE
# Two users of one build's Wine prefix at once, as a full test run and a quick
# ctest beside it are: a Wine process of the first runs to its end although
# the second sourced the environment and left meanwhile. Works in a prefix of
# its own, so that it never disturbs the run it is part of.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
waiter="$1"
scratch="$(mktemp -d)"
export BUILD_DIR="$scratch"
cleanup() {
    WINEPREFIX="$scratch/wineprefix" /usr/lib/wine/wineserver64 -k >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap cleanup EXIT
out="$scratch/first.out"
(
    . "$ROOT/scripts/wine-env.sh"
    "$WINE" "$waiter" "Z:$scratch/go" </dev/null >"$out" 2>&1 && status=0 || status=$?
    echo "exit $status" >>"$out"
) &
first=$!
for _ in $(seq 600); do
    grep -q waiting "$out" 2>/dev/null && break
    sleep 0.1
done
grep -q waiting "$out" || { echo "the first user's process did not start"; cat "$out"; exit 1; }
# The second user comes and goes while the first one's process runs.
bash -c ". '$ROOT/scripts/wine-env.sh'"
touch "$scratch/go"
wait "$first" || true
if ! grep -q '^done' "$out" || ! grep -q '^exit 0$' "$out"; then
    echo "the second user's leaving ended the first user's Wine process:"
    cat "$out"
    exit 1
fi
echo "the first user's process ran to its end"
