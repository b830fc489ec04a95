#!/usr/bin/env bash
# Packs the player's release: dist/Brassfit-<version>.zip with the DLL, the
# player's readme and the commented default settings file (Windows line ends).
# Usage: make-release.sh WIN64_BUILD_DIR DIST_DIR
set -euo pipefail
build="${1:?usage: make-release.sh WIN64_BUILD_DIR DIST_DIR}"
dist="${2:?usage: make-release.sh WIN64_BUILD_DIR DIST_DIR}"
here="$(cd "$(dirname "$0")/.." && pwd)"
version="$(tr -d '[:space:]' < "$build/brassfit-version.txt")"
[ -n "$version" ] || { echo "no version in $build/brassfit-version.txt" >&2; exit 1; }

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
cp "$build/Brassfit.asi" "$stage/Brassfit.asi"
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$here/release/README.txt" > "$stage/README.txt"
sed -e 's/$/\r/' "$here/release/Brassfit.ini" > "$stage/Brassfit.ini"
# Fixed times and modes, so the same build packs to the same bytes whatever
# the umask or the clock.
chmod 644 "$stage"/*
touch -d '2026-01-01 00:00:00 UTC' "$stage"/*

mkdir -p "$dist"
archive="$(cd "$dist" && pwd)/Brassfit-$version.zip"
rm -f "$archive"
(cd "$stage" && TZ=UTC zip -q -X -D "$archive" Brassfit.asi README.txt Brassfit.ini)
echo "Release: $archive"
