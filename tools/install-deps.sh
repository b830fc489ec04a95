#!/usr/bin/env bash
# Installs the Debian packages of the named groups (tools/packages.txt), only
# those missing.
# Usage: install-deps.sh GROUP...
# Runs apt-get update once before the first install; as root, or through
# sudo where there is one; otherwise prints the one line to run.
set -euo pipefail
list="$(dirname "$0")/packages.txt"

wanted=()
for group in "$@"; do
    line="$(awk -v g="$group" '$1 == g { $1 = ""; print; found = 1 } END { exit !found }' "$list")" || {
        echo "install-deps.sh: no group $group in $list" >&2
        exit 2
    }
    read -r -a packages <<<"$line"
    wanted+=("${packages[@]}")
done

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo)
else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq "${missing[@]}"
