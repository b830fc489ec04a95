#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in their own
# folder and runs both side by side for a bounded time, each from the
# committed corpus. A failing input is left in BUILD_DIR/artifacts; once it
# is fixed, copy it into tests/fuzz/corpus/<target>/ so make test replays it.
# Usage: run_fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/fuzz}"
seconds="${2:-300}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DBRASSFIT_ROBUSTNESS=fuzz >/dev/null
cmake --build "$build" --target fuzz_host fuzz_settings -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

# Every input makes a host with its own working folder and the settings
# target writes its file a few times: a memory-backed folder keeps that cheap.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

pids=()
for target in host settings; do
    mkdir -p "$build/corpus-$target" "$build/artifacts"
    "$build/fuzz_$target" -max_total_time="$seconds" -max_len=512 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" "$build/corpus-$target" "$root/tests/fuzz/corpus/$target" \
        >"$build/fuzz_$target.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in 0 1; do
    target=$([ $i -eq 0 ] && echo host || echo settings)
    if wait "${pids[$i]}"; then
        echo "fuzz_$target: $(grep -E '^stat::number_of_executed_units' "$build/fuzz_$target.log" | awk '{print $2}') inputs, no failure"
    else
        failed=1
        echo "fuzz_$target FAILED; see $build/fuzz_$target.log and $build/artifacts/"
        grep -E "invariant broken|ERROR:|SUMMARY" "$build/fuzz_$target.log" | head -5
    fi
done
exit $failed
