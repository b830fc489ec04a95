#!/usr/bin/env bash
# Checks that the built Brassfit.asi is what a host can load: the eight
# ScriptHookV imports by their decorated names and nothing else from that DLL,
# GetTickCount from KERNEL32 as the plugin code's only clock, no MinGW runtime
# DLL, no exports, and the loader's security characteristics.
# Usage: check_dll.sh WIN64_BUILD_DIR
set -u
build="${1:?usage: check_dll.sh WIN64_BUILD_DIR}"
dll="$build/Brassfit.asi"
objdump=x86_64-w64-mingw32-objdump
nm=x86_64-w64-mingw32-nm
passed=0
failed=0

check() {  # check NAME CONDITION-RESULT(0 ok) [DETAIL]
    if [ "$2" -eq 0 ]; then
        passed=$((passed + 1)); echo "ok   $1"
    else
        failed=$((failed + 1)); echo "FAIL $1${3:+: $3}"
    fi
}

if [ ! -f "$dll" ]; then
    echo "FAIL no DLL at $dll"; echo "0 passed, 1 failed"; exit 1
fi
dump="$($objdump -p "$dll")"

# Names imported from one DLL, one a line, in the order objdump lists them.
imports_of() {
    awk -v want="$1" '
        /DLL Name:/ { current = tolower($3); next }
        current == tolower(want) && NF == 3 && $1 ~ /^[0-9a-f]+$/ { print $3 }
        /^ *$/ { }' <<<"$dump"
}

expected_shv="?keyboardHandlerRegister@@YAXP6AXKGEHHHH@Z@Z
?keyboardHandlerUnregister@@YAXP6AXKGEHHHH@Z@Z
?nativeCall@@YAPEA_KXZ
?nativeInit@@YAX_K@Z
?nativePush64@@YAX_K@Z
?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z
?scriptUnregister@@YAXP6AXXZ@Z
?scriptWait@@YAXK@Z"
actual_shv="$(imports_of ScriptHookV.dll | sort)"
[ "$actual_shv" = "$expected_shv" ]
check "imports exactly the eight decorated ScriptHookV names" $? "got: $(echo $actual_shv)"

kernel="$(imports_of KERNEL32.dll)"
for name in GetTickCount GetPrivateProfileIntA WritePrivateProfileStringA; do
    grep -qx "$name" <<<"$kernel"
    check "imports $name from KERNEL32" $?
done

# The plugin's own objects read no clock but GetTickCount (the runtime's
# start-up code may read others; the stand-in host redirects only this one).
objects=$(find "$build/CMakeFiles/brassfit_objects.dir" -name '*.obj' | sort)
[ -n "$objects" ]
check "plugin objects found" $?
clocks="$($nm -u $objects 2>/dev/null | grep -oE '__imp_[A-Za-z0-9_]+' | sed 's/__imp_//' | sort -u |
          grep -E 'Tick|Time|PerformanceCounter|clock|timeGet' || true)"
[ "$clocks" = "GetTickCount" ]
check "plugin code reads only GetTickCount" $? "clock imports: $(echo $clocks)"

dlls="$(grep 'DLL Name:' <<<"$dump" | awk '{print tolower($3)}' | sort -u)"
runtime="$(grep -E 'libstdc\+\+|libgcc|libwinpthread' <<<"$dlls" || true)"
[ -z "$runtime" ]
check "needs no MinGW runtime DLL" $? "$(echo $runtime)"

# Named exports are listed under this heading until the next blank line.
exported="$(awk '/\[Ordinal\/Name Pointer\] Table/ { on = 1; next } on && /^[[:space:]]*$/ { on = 0 } on { print }' <<<"$dump")"
[ -z "$exported" ]
check "exports nothing" $? "$(echo $exported)"

for flag in DYNAMIC_BASE NX_COMPAT HIGH_ENTROPY_VA; do
    grep -q "^[[:space:]]*$flag\$" <<<"$dump"
    check "DllCharacteristics has $flag" $?
done

grep -q 'Magic.*020b' <<<"$dump"
check "is a 64-bit (PE32+) image" $?

# The version resource: product name, description and the build's version.
version="$(cat "$build/brassfit-version.txt" 2>/dev/null)"
resource="$(x86_64-w64-mingw32-strings -el "$dll" | awk '/^VS_VERSION_INFO$/ { on = 1 } on')"
for pair in "ProductName Brassfit" "FileDescription Brassfit weapon attachment menu" "FileVersion $version" \
            "ProductVersion $version"; do
    key="${pair%% *}"; value="${pair#* }"
    grep -A1 -x "$key" <<<"$resource" | tail -n 1 | grep -qx -- "$value"
    check "version resource $key is '$value'" $?
done

size=$(stat -c %s "$dll")
echo "     size: $size bytes"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
