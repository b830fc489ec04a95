#!/usr/bin/env bash
# Runs the scenario corpus against the built Brassfit.asi in a real Windows
# process under Wine: brassfit-standin.exe loads the plugin beside the
# stand-in ScriptHookV.dll, all three from the cross build folder.
# Usage: run_wine_scenarios.sh [--plugin NAME|PATH] WIN64_BUILD_DIR SCENARIO_FILE_OR_DIR...
# NAME is a plugin of the build folder (default Brassfit.asi); a PATH (with a
# slash) is a plugin built elsewhere, the clang-cl build's say, run by the
# same stand-in, beside the same ScriptHookV.dll. WINE may name
# the wine64 loader. A private Wine prefix is made for the run and removed
# after it (tests/wine/wine_prefix.sh); no display is needed.
set -u

plugin=Brassfit.asi
if [ "${1:-}" = "--plugin" ] && [ $# -ge 2 ]; then
    plugin=$2
    shift 2
fi
if [ $# -lt 2 ]; then
    echo "usage: $0 [--plugin NAME|PATH] WIN64_BUILD_DIR SCENARIO_FILE_OR_DIR..." >&2
    exit 2
fi
build=$(realpath "$1") || exit 2
shift
scenarios=()
for path in "$@"; do scenarios+=("$(realpath "$path")") || exit 2; done

summary_failure() {
    echo "FAIL wine-scenarios: $1"
    echo "0 passed, 1 failed"
    exit 1
}

case "$plugin" in
    */*) plugin_path=$(realpath "$plugin") || summary_failure "$plugin is missing" ;;
    *) plugin_path="$build/$plugin" ;;
esac
for file in "$build/brassfit-standin.exe" "$build/ScriptHookV.dll" "$plugin_path"; do
    [ -f "$file" ] || summary_failure "$file is missing (build the cross build first)"
done

. "$(dirname "$0")/wine_prefix.sh"
find_wine || summary_failure "wine64 or wineserver not found (install the wine64 package, or set WINE)"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/brassfit-wine.XXXXXX")
export WINEPREFIX="$scratch/prefix"
cleanup() {
    "$wineserver_bin" -k >/dev/null 2>&1
    rm -rf "$scratch"
}
trap cleanup EXIT

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine names the Unix side's files in the locale's character set: UTF-8, so
# that a user folder in any script (LOCALAPPDATA in Cyrillic, say) can be made.
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
boot_wine_prefix "$scratch/wineboot.log" || summary_failure "could not make a Wine prefix (its boot is above)"

cd "$scratch" || exit 2
# The corpus runs in seconds; after the boot, this bound too stays under the ctest timeout.
run_seconds=90
timeout "$run_seconds" "$WINE" "$build/brassfit-standin.exe" --plugin "$plugin_path" "${scenarios[@]}" \
    >"$scratch/out.txt" 2>"$scratch/err.txt"
rc=$?
cat "$scratch/out.txt"
if [ -s "$scratch/err.txt" ]; then sed 's/^/    stderr: /' "$scratch/err.txt" | head -n 40; fi
if ! tail -n 1 "$scratch/out.txt" | grep -qE '^[0-9]+ passed, [0-9]+ failed$'; then
    summary_failure "brassfit-standin.exe ended without its summary ($(describe_exit $rc $run_seconds))"
fi
exit $rc
