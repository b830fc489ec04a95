#!/usr/bin/env bash
# The folders of the plugin's sources stand in one order, from the ground up,
# and a file includes only its own folder's files and those of the folders
# under it. The order is the list in ORDER_DOC's "How the code is laid out",
# one "- `src/FOLDER`" line per folder, the ground floor first; a folder of
# SRC_ROOT/src missing from it, or an include of a folder that is not in it,
# fails too, so a new folder must first be given its place.
# Usage: check_layers.sh SRC_ROOT ORDER_DOC   (SRC_ROOT holds src/)
set -u
root=${1:?usage: check_layers.sh SRC_ROOT ORDER_DOC}
doc=${2:?usage: check_layers.sh SRC_ROOT ORDER_DOC}

mapfile -t order < <(awk '
    /^## / { inside = ($0 == "## How the code is laid out") ; next }
    inside && match($0, /^- `src\/[a-z_]+`/) { print substr($0, 8, RLENGTH - 8) }
' "$doc")
if [ "${#order[@]}" -eq 0 ]; then
    echo "$doc names no order of folders under \"## How the code is laid out\""
    exit 1
fi

declare -A floor
for i in "${!order[@]}"; do floor[${order[$i]}]=$i; done

faults=0
for dir in "$root"/src/*/; do
    folder=$(basename "$dir")
    if [ -z "${floor[$folder]+set}" ]; then
        echo "src/$folder has no place in the order of $doc"
        faults=$((faults + 1))
    fi
done

checked=0
while IFS= read -r file; do
    relative=${file#"$root"/}
    folder=${relative#src/}
    folder=${folder%%/*}
    [ -n "${floor[$folder]+set}" ] || continue
    while IFS= read -r target; do
        checked=$((checked + 1))
        to=${target#src/}
        to=${to%%/*}
        if [ -z "${floor[$to]+set}" ]; then
            echo "$relative includes \"$target\": src/$to has no place in the order"
            faults=$((faults + 1))
        elif [ "${floor[$to]}" -gt "${floor[$folder]}" ]; then
            echo "$relative includes \"$target\", which is above src/$folder in the order"
            faults=$((faults + 1))
        fi
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"(src\/[^"]+)".*/\1/p' "$file")
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$checked" -eq 0 ]; then
    echo "no include of src/ read under $root/src"
    exit 1
fi
if [ "$faults" -ne 0 ]; then exit 1; fi
echo "$checked includes read: each stays in its folder or goes down the order ${order[*]}"
