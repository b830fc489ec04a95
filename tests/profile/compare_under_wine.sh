#!/usr/bin/env bash
# Runs every profile case through the native probe and, under Wine, through
# the Windows probe, and fails when the two print anything different.
# Usage: compare_under_wine.sh NATIVE_PROBE WIN_PROBE CASES_DIR
# WINE may name the wine64 loader; WINEPREFIX may name a prefix to reuse,
# otherwise a throwaway one is made and removed again.
set -u

if [ $# -ne 3 ]; then
    echo "usage: $0 NATIVE_PROBE WIN_PROBE CASES_DIR" >&2
    exit 2
fi
native=$(realpath "$1") || exit 2
winprobe=$(realpath "$2") || exit 2
cases=$(realpath "$3") || exit 2

. "$(dirname "$0")/../wine/wine_prefix.sh"
if ! find_wine; then
    echo "wine64 or wineserver not found (set WINE)" >&2
    exit 2
fi

scratch=$(mktemp -d)
own_prefix=0
cleanup() {
    if [ "$own_prefix" = 1 ]; then "$wineserver_bin" -k 2>/dev/null; fi
    rm -rf "$scratch"
}
trap cleanup EXIT

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The ANSI code page follows the locale; the cases assume Windows-1252.
export LC_ALL=C
if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX="$scratch/prefix"
    own_prefix=1
    boot_wine_prefix "$scratch/wineboot.log" >&2 || exit 2
    # One server for all the cases, up until the cleanup's wineserver -k, so
    # no case's probe meets the server shutting the prefix down after the
    # previous one (tests/wine/wine_prefix.sh says how that failed).
    keep_wineserver
fi

pass=0
fail=0
shopt -s nullglob
for case_file in "$cases"/*.txt; do
    name=$(basename "$case_file" .txt)
    run="$scratch/run/$name"
    mkdir -p "$run/native" "$run/win"
    (cd "$run/native" && timeout 60 "$native" <"$case_file" >"$run/native.out" 2>"$run/native.err")
    native_rc=$?
    (cd "$run/win" && timeout 120 "$WINE" "$winprobe" <"$case_file" >"$run/win.out" 2>"$run/win.err")
    win_rc=$?
    if [ $native_rc -eq 0 ] && [ $win_rc -eq 0 ] && cmp -s "$run/native.out" "$run/win.out"; then
        echo "PASS $name"
        pass=$((pass + 1))
    else
        echo "FAIL $name (native exit $native_rc, windows exit $win_rc)"
        diff -u --label windows --label native "$run/win.out" "$run/native.out" | head -n 60 | sed 's/^/    /'
        head -n 20 "$run/native.err" | sed 's/^/    native: /'
        head -n 20 "$run/win.err" | sed 's/^/    windows: /'
        fail=$((fail + 1))
    fi
    rm -rf "$run"
done

if [ $((pass + fail)) -eq 0 ]; then
    echo "no cases in $cases" >&2
    fail=1
fi
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
