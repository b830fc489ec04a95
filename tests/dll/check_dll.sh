#!/usr/bin/env bash
# Checks that the built Brassfit.asi is what a host can load, and nothing
# more: its imports are exactly the eight ScriptHookV functions by their
# decorated names and GetTickCount, GetPrivateProfileIntA,
# WritePrivateProfileStringA, CreateFileW, WriteFile, CloseHandle,
# GetEnvironmentVariableW, CreateDirectoryW and GetLastError from KERNEL32;
# GetTickCount is the plugin code's
# only clock; it links no C or C++ runtime (nothing but the plugin's objects
# and the two import libraries, no library code the objects need, no static
# initialiser, the plugin's own DllMain as the entry point, no runtime
# string, no exception handler); under 64 KB, no exports, and the loader's
# security characteristics and the version resource.
# Usage: check_dll.sh WIN64_BUILD_DIR
# The build folder is MinGW's or clang-cl's: the checks are the same, and
# where the two toolchains write things differently (the link map, where the
# unwind data lies) both are read.
set -u
build="${1:?usage: check_dll.sh WIN64_BUILD_DIR}"
dll="$build/Brassfit.asi"
objdump=x86_64-w64-mingw32-objdump
nm=x86_64-w64-mingw32-nm
. "$(dirname "$0")/checks.sh"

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

# The plugin's own objects read no clock but GetTickCount (the runtime's
# start-up code may read others; the stand-in host redirects only this one).
objects=$(find "$build/CMakeFiles/brassfit_objects.dir" -name '*.obj' | sort)
[ -n "$objects" ]
check "plugin objects found" $?
clocks="$($nm -u $objects 2>/dev/null | grep -oE '__imp_[A-Za-z0-9_]+' | sed 's/__imp_//' | sort -u |
          grep -E 'Tick|Time|PerformanceCounter|clock|timeGet' || true)"
[ "$clocks" = "GetTickCount" ]
check "plugin code reads only GetTickCount" $? "clock imports: $(echo $clocks)"

# What the plugin's objects take from outside themselves: only the seam's
# imports. Anything of a C or C++ runtime (memcpy where the plugin has none of
# its own, operator new, __cxa_*, _Unwind_*, the personality routine, std::)
# shows up here first.
external="$(comm -23 <($nm -u $objects 2>/dev/null | awk 'NF == 2 { print $2 }' | sort -u) \
                     <($nm --defined-only $objects 2>/dev/null | awk 'NF == 3 { print $3 }' | sort -u) |
            grep -vE '^__imp_' || true)"
[ -z "$external" ]
check "plugin objects need no library but the seam's imports" $? "$(echo $external | cut -c1-300)"

# No static initialiser or destructor: with no C runtime nothing would run
# them, so every static must be constant or zero-initialised.
initialisers="$(for object in $objects; do
                    $objdump -h "$object" | awk -v name="$(basename "$object")" \
                        '$2 ~ /^\.(ctors|dtors|init_array|fini_array|CRT)/ { print name ":" $2 }'
                done)"
[ -z "$initialisers" ]
check "no plugin object has a static initialiser" $? "$(echo $initialisers)"

# Everything the DLL imports: the eight ScriptHookV names (above) and nine
# KERNEL32 functions (the clock, the settings file's two, the log's three, and
# the three that find it a place in the local application data), from no
# other DLL.
expected_imports="KERNEL32.dll CloseHandle
KERNEL32.dll CreateDirectoryW
KERNEL32.dll CreateFileW
KERNEL32.dll GetEnvironmentVariableW
KERNEL32.dll GetLastError
KERNEL32.dll GetPrivateProfileIntA
KERNEL32.dll GetTickCount
KERNEL32.dll WriteFile
KERNEL32.dll WritePrivateProfileStringA"
actual_imports="$(imports_of KERNEL32.dll | sed 's/^/KERNEL32.dll /' | sort)
$(grep 'DLL Name:' <<<"$dump" | awk '{ print $3 }' | grep -vixE 'KERNEL32.dll|ScriptHookV.dll' | sed 's/$/ (any)/')"
unexpected="$(comm -13 <(sort <<<"$expected_imports") <(sed '/^$/d' <<<"$actual_imports" | sort))"
missing="$(comm -23 <(sort <<<"$expected_imports") <(sed '/^$/d' <<<"$actual_imports" | sort))"
[ -z "$unexpected" ] && [ -z "$missing" ]
check "imports GetTickCount, the two profile functions, the three file functions and the log's three for its second place from KERNEL32, and nothing else beside the seam" $? \
    "$(echo "unexpected: $unexpected; missing: $missing" | tr '\n' ' ' | cut -c1-400)"

# The link map says what went into the image: only the plugin's objects and
# members of the ScriptHookV and KERNEL32 import libraries; no start-up
# object, no runtime library. MinGW's linker and lld-link write their maps
# in two formats, each read here in full.
map="$build/Brassfit.map"
if [ ! -f "$map" ]; then
    check "link map found" 1 "$map"
elif grep -q 'Publics by Value' "$map"; then
    # link.exe's format: every symbol of the image with the object, or the
    # library:member, it came from (the last column).
    sources="$(awk '$1 ~ /^[0-9a-f][0-9a-f][0-9a-f][0-9a-f]:[0-9a-f]+$/ && $3 ~ /^[0-9a-f]+$/ && NF >= 4 {
                        from = 4
                        if ($4 == "f" || $4 == "i") from = 5
                        source = $from
                        for (i = from + 1; i <= NF; i++) source = source " " $i
                        print source
                    }' "$map" | sort -u)"
    own_objects="$(for object in $objects; do basename "$object"; done | sort -u)"
    foreign="$(comm -23 <(echo "$sources") <(echo "$own_objects") |
               grep -vxE '(ScriptHookV|kernel32):[A-Za-z0-9_.]+|internal \.obj file created from \.res files|[^ ]+\.res' || true)"
    [ -z "$foreign" ] && grep -qx 'dll_entry\.cpp\.obj' <<<"$sources"
    check "links nothing but the plugin's objects and the two import libraries" $? \
        "$(echo ${foreign:-"the map names no plugin object"} | cut -c1-300)"
    dllmain="$(awk '$1 ~ /^[0-9a-f][0-9a-f][0-9a-f][0-9a-f]:[0-9a-f]+$/ && $2 == "DllMain" { print "0x" $3 }' "$map" |
               head -n 1)"
else
    # GNU ld's format: the archive members pulled in, and every object loaded.
    # CMake hands the plugin's objects over as one archive.
    foreign="$(awk '/^Archive member included/ { on = 1; next }
                    /^(Discarded input sections|Allocating common symbols|Memory Configuration)/ { on = 0 }
                    on && /^[^ \t].*\(.*\)$/ { archive = $0; sub(/\(.*$/, "", archive); print archive }
                    /^LOAD .*\.o$/ { print $2 }' "$map" | sort -u |
               grep -vE '(^|/)(objects\.a|libScriptHookV\.a|libkernel32\.a)$' || true)"
    [ -z "$foreign" ]
    check "links nothing but the plugin's objects and the two import libraries" $? "$(echo $foreign | cut -c1-300)"
    dllmain="$(awk '$1 ~ /^0x[0-9a-f]+$/ && $2 == "DllMain" && NF == 2 { print $1 }' "$map" | head -n 1)"
fi
if [ -f "$map" ]; then
    # The loader's first call is the plugin's own DllMain, not a runtime's start-up.
    entry=$(( 0x$(awk '/^ImageBase/ { print $2 }' <<<"$dump") + 0x$(awk '/^AddressOfEntryPoint/ { print $2 }' <<<"$dump") ))
    [ -n "$dllmain" ] && [ "$entry" -eq $((dllmain)) ]
    check "the entry point is the plugin's DllMain" $? "$(printf 'entry 0x%x, DllMain %s' "$entry" "${dllmain:-not in the map}")"
fi

# No C++ runtime came in: its type names, its messages and its string class
# leave these behind even in a stripped image (GCC's names, and MSVC's type
# descriptors, ".?AV...", which any RTTI would add too).
runtime_strings="$(x86_64-w64-mingw32-strings -a "$dll" |
                   grep -oE 'St9exception|St9bad_alloc|terminate called|basic_string|__gnu_cxx|__cxxabiv1|\.\?AV[A-Za-z_]+@|Unknown exception|bad array new length' |
                   sort -u)"
[ -z "$runtime_strings" ]
check "carries no C++ runtime strings" $? "$(echo $runtime_strings)"

# No function has a language-specific exception handler in its unwind data:
# the C++ personality routine is where throwing code leads, and nothing here
# throws or catches. Reads each .pdata entry's UNWIND_INFO from .xdata, where
# MinGW puts it, or .rdata, where lld-link does; one found in neither fails.
handlers="$($objdump -s -j .pdata -j .xdata -j .rdata "$dll" | awk -v base="$(awk '/^ImageBase/ { print $2 }' <<<"$dump")" '
    function hex(text,   i, value) {
        value = 0
        text = tolower(text)
        for (i = 1; i <= length(text); i++) value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
        return value
    }
    function le32(at) { return byte[at] + 256 * (byte[at + 1] + 256 * (byte[at + 2] + 256 * byte[at + 3])) }
    # Bytes are kept by RVA: small numbers, which every awk keeps exact as array keys.
    BEGIN { imageBase = hex(base) }
    /^Contents of section / { section = $4; sub(":", "", section); next }
    section != "" && /^ [0-9a-f]+ / {
        at = hex($1) - imageBase
        if (section == ".pdata" && pdataStart == "") pdataStart = at
        if (section == ".pdata") pdataEnd = at + 16
        # The hex columns: four groups of up to eight digits, before the ASCII.
        n = split(substr($0, length($1) + 3, 35), words, " ")
        for (w = 1; w <= n; w++)
            for (b = 0; b < length(words[w]) / 2; b++) byte[at++] = hex(substr(words[w], 2 * b + 1, 2))
    }
    END {
        for (entry = pdataStart; entry + 12 <= pdataEnd; entry += 12) {
            if (!(entry in byte) || le32(entry) == 0) continue
            info = le32(entry + 8)
            if (!(info in byte)) { printf "no unwind data at %x\n", info; continue }
            flags = int(byte[info] / 8)
            if (flags % 4 == 0) continue  # neither an exception nor a termination handler
            codes = byte[info + 2]
            printf "%x\n", le32(info + 4 + 2 * (codes + codes % 2))
        }
    }' | sort | uniq -c | sort -rn)"
[ -z "$handlers" ]
check "no unwind data names an exception handler" $? "$(echo $handlers | cut -c1-200)"

# With no runtime the DLL is the plugin's code and data (a quarter of it the
# texts in thirteen languages) in sections of
# 512-byte steps; a runtime linked back in adds some 8 KB.
size=$(stat -c %s "$dll")
[ "$size" -lt 65536 ]
check "is under 64 KB (65,536 bytes)" $? "$size bytes"

dlls="$(grep 'DLL Name:' <<<"$dump" | awk '{print tolower($3)}' | sort -u)"
runtime="$(grep -E 'libstdc\+\+|libgcc|libwinpthread|vcruntime|msvcp|msvcr|ucrtbase|api-ms-win-crt' <<<"$dlls" || true)"
[ -z "$runtime" ]
check "needs no MinGW or MSVC runtime DLL" $? "$(echo $runtime)"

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
finish
