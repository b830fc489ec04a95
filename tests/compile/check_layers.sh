#!/usr/bin/env bash
# The folders of the plugin's sources stand in one order, from the ground up,
# and a file includes only its own folder's files and those of the folders
# under it. The order is the list in ORDER_DOC's "How the code is laid out",
# one "- `src/FOLDER`" line per folder, the ground floor first; a folder of
# SRC_ROOT/src missing from it, or an include of a folder that is not in it,
# fails too, so a new folder must first be given its place.
# Inside a folder, its units (a .cpp with its .h, or a header alone) include
# each other without a circle, so that every unit stands on the ones it
# includes and a new one is added on top, never threaded back through them.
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
# Unit ("folder/stem") -> the units of its folder it includes, blank-separated.
declare -A uses
for i in "${!order[@]}"; do floor[${order[$i]}]=$i; done

faults=0
for dir in "$root"/src/*/; do
    folder=$(basename "$dir")
    if [ -z "${floor[$folder]+set}" ]; then
        echo "src/$folder has no place in the order of $doc"
        faults=$((faults + 1))
    fi
done

# src/menu/frame.cpp and src/menu/frame.h are the unit menu/frame.
unit_of() {
    local path=${1#src/}
    path=${path%.cpp}
    echo "${path%.h}"
}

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
        elif [ "$to" = "$folder" ]; then
            from_unit=$(unit_of "$relative")
            to_unit=$(unit_of "$target")
            [ "$from_unit" = "$to_unit" ] || uses[$from_unit]+=" $to_unit"
        fi
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"(src\/[^"]+)".*/\1/p' "$file")
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# A depth-first walk of each folder's units: an include back to a unit still
# on the walk's path closes a circle, named from that unit round to itself.
declare -A state  # unset: not reached; 1: on the path; 2: done
path=()
visit() {
    local unit=$1 next at circle
    state[$unit]=1
    path+=("$unit")
    for next in ${uses[$unit]-}; do
        if [ "${state[$next]-}" = 1 ]; then
            circle=""
            for ((at = ${#path[@]} - 1; at >= 0; at--)); do
                circle="${path[$at]##*/} -> $circle"
                [ "${path[$at]}" = "$next" ] && break
            done
            echo "src/${unit%%/*}: the units ${circle}${next##*/} include each other around a circle"
            faults=$((faults + 1))
        elif [ -z "${state[$next]-}" ]; then
            visit "$next"
        fi
    done
    unset 'path[${#path[@]}-1]'
    state[$unit]=2
}
for unit in $(printf '%s\n' "${!uses[@]}" | sort); do
    [ -n "${state[$unit]-}" ] || visit "$unit"
done

if [ "$checked" -eq 0 ]; then
    echo "no include of src/ read under $root/src"
    exit 1
fi
if [ "$faults" -ne 0 ]; then exit 1; fi
echo "$checked includes read: each stays in its folder or goes down the order ${order[*]}, and no folder's units include each other around a circle"
