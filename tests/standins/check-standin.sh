#!/usr/bin/env bash
# check-standin.sh DLL DEF
# Fails unless DLL imports Windows system DLLs only and exports exactly the
# names listed under EXPORTS in DEF.
set -euo pipefail
dll="$1"
def="$2"
status=0
bash "$(dirname "$0")/../../scripts/check-dll.sh" "$dll" || status=1
exported="$(x86_64-w64-mingw32-objdump -p "$dll" | awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && /^[ \t]*\[/ {print $NF} on && /^$/ {on=0}' | sort)"
listed="$(awk '/^EXPORTS/ {on=1; next} on && NF {print $1}' "$def" | sort)"
if [ "$exported" != "$listed" ]; then
    echo "$dll exports:"; echo "$exported"
    echo "but $def lists:"; echo "$listed"
    status=1
fi
exit $status
