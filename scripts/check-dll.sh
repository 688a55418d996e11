#!/usr/bin/env bash
# check-dll.sh DLL [DECL_LIST]
# Fails unless DLL imports Windows system DLLs only and, given the declaration
# list, exports undecorated names that the list declares, and nothing else.
set -euo pipefail
dll="$1"
decl="${2:-}"
dump="$(x86_64-w64-mingw32-objdump -p "$dll")"
status=0
while read -r name; do
    case "${name,,}" in
        kernel32.dll|user32.dll|advapi32.dll|shell32.dll|ole32.dll|oleaut32.dll|shlwapi.dll|msvcrt.dll|ws2_32.dll|version.dll|api-ms-win-*) ;;
        *) echo "$dll imports a non-system DLL: $name"; status=1 ;;
    esac
done < <(printf '%s\n' "$dump" | awk '/DLL Name:/ {print $3}')
if [ -n "$decl" ]; then
    exported="$(printf '%s\n' "$dump" | awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && /^[ \t]*\[/ {print $NF} on && /^$/ {on=0}' | sort)"
    declared="$(grep -oE '^ZOV_(FN|VFN|VARIADIC)\([A-Z]+, *([^,]+, *)?C_[A-Za-z_0-9]+' "$decl" | grep -oE 'C_[A-Za-z_0-9]+$' | sort)"
    extra="$(comm -23 <(printf '%s\n' "$exported") <(printf '%s\n' "$declared"))"
    if [ -n "$extra" ]; then echo "$dll exports names that are not declared:"; echo "$extra"; status=1; fi
    if [ -z "$exported" ]; then echo "$dll exports nothing"; status=1; fi
fi
exit $status
