#!/usr/bin/env bash
# check-dll.sh DLL [--decl LIST] [--def DEF] [--header HEADER] [--implib LIB]... [--complete]
# Fails unless DLL imports Windows system DLLs only and its names agree with
# what is given:
#   --def DEF      alone: DLL exports exactly the names under EXPORTS in DEF.
#   --decl LIST    the one declaration list. DEF and the functions that HEADER
#                  declares are then exactly its exports; the DLL and each
#                  import library LIB name declared, undecorated names only.
#                  Declared names they lack are noted, or with --complete
#                  fail: then they name exactly the declared exports.
set -euo pipefail
dll="$1"; shift
decl="" def="" header="" complete="" implibs=()
while [ $# -gt 0 ]; do
    case "$1" in
        --decl) decl="$2" ;;
        --def) def="$2" ;;
        --header) header="$2" ;;
        --implib) implibs+=("$2") ;;
        --complete) complete=1; shift; continue ;;
        *) echo "check-dll.sh: unknown argument $1"; exit 2 ;;
    esac
    shift 2
done
status=0
fail() { echo "$@"; status=1; }

dump="$(x86_64-w64-mingw32-objdump -p "$dll")"
while read -r name; do
    case "${name,,}" in
        kernel32.dll|user32.dll|advapi32.dll|shell32.dll|ole32.dll|oleaut32.dll|shlwapi.dll|msvcrt.dll|ws2_32.dll|version.dll|api-ms-win-*) ;;
        *) fail "$dll imports a non-system DLL: $name" ;;
    esac
done < <(printf '%s\n' "$dump" | awk '/DLL Name:/ {print $3}')

exported="$(printf '%s\n' "$dump" | awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && /^[ \t]*\[/ {print $NF} on && /^$/ {on=0}' | sort)"
[ -n "$exported" ] || fail "$dll exports nothing"

# same LABEL_A NAMES_A LABEL_B NAMES_B: both sorted lists are equal.
same() {
    [ "$2" == "$4" ] && return 0
    fail "$1 and $3 disagree:"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$4") | grep '^[<>]' | sed "s|^<|  only in $1:|; s|^>|  only in $3:|"
}

def_names=""
if [ -n "$def" ]; then
    def_names="$(awk '/^EXPORTS/ {on=1; next} on && NF {print $1}' "$def" | sort)"
    [ -n "$decl" ] || same "$dll" "$exported" "$def" "$def_names"
fi

if [ -n "$decl" ]; then
    # "FAMILY NAME" of every exported row of the declaration list.
    rows="$(grep -oE '^ZOV_(FN|VFN|VARIADIC)\([A-Z]+, *([^,]+, *)?C_[A-Za-z_0-9]+' "$decl" |
            sed -E 's/^ZOV_[A-Z]+\(([A-Z]+), *([^,]+, *)?(C_[A-Za-z_0-9]+)$/\1 \3/')"
    declared="$(printf '%s\n' "$rows" | awk '{print $2}' | sort)"
    [ -z "$def" ] || same "$decl" "$declared" "$def" "$def_names"
    if [ -n "$header" ]; then
        # The functions declared by the header's own files, after the preprocessor.
        hdir="$(cd "$(dirname "$header")" && pwd)"
        hnames="$(x86_64-w64-mingw32-gcc -E -x c -I"$hdir" "$hdir/$(basename "$header")" |
                  awk -v dir="$hdir/" '/^# [0-9]+ "/ {match($0, /"[^"]*"/); mine=(index(substr($0, RSTART + 1), dir) == 1); next} mine' |
                  { grep -oE 'dllimport\)+[^(]*\(' || true; } | sed -E 's/^.*[^A-Za-z_0-9]([A-Za-z_0-9]+) *\($/\1/' | sort)"
        same "$decl" "$declared" "$header" "$hnames"
    fi
    # declared_only LABEL NAMES: NAMES are declared names, and all of them
    # with --complete; otherwise what is not built yet is noted per family.
    declared_only() {
        local extra missing family total
        extra="$(comm -23 <(printf '%s\n' "$2") <(printf '%s\n' "$declared"))"
        [ -z "$extra" ] || { fail "$1 has names that are not declared:"; printf '  %s\n' $extra; }
        for family in $(printf '%s\n' "$rows" | awk '{print $1}' | uniq); do
            missing="$(comm -23 <(printf '%s\n' "$rows" | awk -v f="$family" '$1 == f {print $2}' | sort) \
                                <(printf '%s\n' "$2"))"
            [ -n "$missing" ] || continue
            if [ -n "$complete" ]; then
                fail "$1 lacks exports of family $family:"; printf '  %s\n' $missing
            else
                total="$(printf '%s\n' "$rows" | awk -v f="$family" '$1 == f' | wc -l)"
                echo "note: $1 lacks $(printf '%s\n' "$missing" | wc -l) of the $total exports of family $family"
            fi
        done
    }
    declared_only "$dll" "$exported"
    for lib in "${implibs[@]}"; do
        imported="$(x86_64-w64-mingw32-nm "$lib" | awk '$2 == "I" && $3 ~ /^__imp_/ {sub(/^__imp_/, "", $3); print $3}' | sort -u)"
        declared_only "$lib" "$imported"
    done
fi
exit $status
