#!/usr/bin/env bash
# The stand-in ScriptHookV.dll exports exactly the decorated names the
# plugin imports (the right-hand names of src/platform/scripthookv.def).
# Usage: check_standin_exports.sh WIN64_BUILD_DIR SCRIPTHOOKV_DEF
set -u
dll="$1/ScriptHookV.dll"
def="$2"
objdump=$(command -v x86_64-w64-mingw32-objdump || echo objdump)
[ -f "$dll" ] || { echo "FAIL exports: $dll is missing"; echo "0 passed, 1 failed"; exit 1; }

wanted=$(sed -n 's/^[^;]*==[[:space:]]*\([^[:space:]]*\).*/\1/p' "$def" | sort)
# Named exports are listed under this heading until the next blank line.
got=$("$objdump" -p "$dll" | awk '/\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
                                 on && /^[[:space:]]*$/ { on = 0 }
                                 on { print $NF }' | sort)
if [ -n "$wanted" ] && [ "$wanted" = "$got" ]; then
    echo "ok exports: $(wc -l <<<"$got") decorated names, no others"
    echo "1 passed, 0 failed"
else
    echo "FAIL exports: expected"
    sed 's/^/    /' <<<"$wanted"
    echo "  got"
    sed 's/^/    /' <<<"$got"
    echo "0 passed, 1 failed"
    exit 1
fi
