#!/usr/bin/env bash
# Builds Brassfit.asi a second time, from a copy of the sources at another
# path into another build folder, with the toolchain of the given build, and
# checks that it has the same bytes as that build's DLL; then packs the
# release from each and compares the two zips (not with --dll-only, for the
# DLL that is not released). Where the tree was checked out and built must
# not show.
# Usage: check_reproducible.sh [--dll-only] SOURCE_DIR WIN64_BUILD_DIR SCRATCH_DIR
set -u
usage="usage: check_reproducible.sh [--dll-only] SOURCE_DIR WIN64_BUILD_DIR SCRATCH_DIR"
release=1
if [ "${1:-}" = "--dll-only" ]; then
    release=0
    shift
fi
source_dir="${1:?$usage}"
build="${2:?$usage}"
scratch="${3:?$usage}"
. "$(dirname "$0")/checks.sh"

[ -f "$build/Brassfit.asi" ]
check "the cross build has a DLL" $? "$build/Brassfit.asi" || finish
build_type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null)"
toolchain="$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null)"
[ -n "$toolchain" ]
check "the cross build names its toolchain file" $? "$build/CMakeCache.txt" || finish

# A fresh copy each time, without the build folders, the release or git.
rm -rf "$scratch"
copy="$scratch/sources-elsewhere"
mkdir -p "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./dist --exclude=./.git -cf - . | tar -C "$copy" -xf -
check "sources copied to another path" $? || finish

second="$scratch/win64-elsewhere"
log="$scratch/build.log"
cmake -S "$copy" -B "$second" -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/$(basename "$toolchain")" \
    -DCMAKE_BUILD_TYPE="$build_type" >"$log" 2>&1 &&
    cmake --build "$second" --target brassfit >>"$log" 2>&1
check "second build of the DLL" $? "$(tail -n 5 "$log" | tr '\n' ' ')" || finish

cmp -s "$build/Brassfit.asi" "$second/Brassfit.asi"
check "the second DLL has the same bytes" $? "$(cmp "$build/Brassfit.asi" "$second/Brassfit.asi" 2>&1 | head -n 1)"

[ "$release" -eq 1 ] || finish

# The release from each build, packed a second apart, into two folders.
bash "$source_dir/tools/make-release.sh" "$build" "$scratch/dist-first" >"$log" 2>&1
first_rc=$?
sleep 1
bash "$copy/tools/make-release.sh" "$second" "$scratch/dist-second" >>"$log" 2>&1
second_rc=$?
[ "$first_rc" -eq 0 ] && [ "$second_rc" -eq 0 ]
check "release packed from both builds" $? "$(tail -n 3 "$log" | tr '\n' ' ')" || finish
zips=("$scratch"/dist-first/*.zip)
cmp -s "${zips[0]}" "$scratch/dist-second/$(basename "${zips[0]}")"
check "the two release zips have the same bytes" $?

finish
