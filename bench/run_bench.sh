#!/usr/bin/env bash
# Per-step costs of the plugin next to their floors: wall time with Google
# Benchmark, then instructions under callgrind, which are the same on any
# machine for the same build; last, the size of the DLL when one is named.
# Usage: run_bench.sh PERF_BUILD_DIR [STEPS [DLL]]
set -euo pipefail
build="$1"
steps="${2:-200}"
dll="${3:-}"

"$build/brassfit_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/cg" \
    "$build/brassfit_bench_count" "$steps" >"$out/counts" 2>"$out/valgrind.log"

# Instructions per step of each dump, by its name ("plugin a_idle", "floor a_idle", ...).
declare -A ir
for dump in "$out"/cg.*; do
    name="$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")"
    [ -n "$name" ] || continue
    ir["$name"]=$(( $(sed -n 's/^totals: //p' "$dump") / steps ))
done

echo
echo "Instructions per step (callgrind, $steps steps each):"
printf '%-21s %8s %9s %7s %14s %14s %14s %7s\n' step natives settings allocs "plugin Ir" "floor Ir" "difference" \
    ratio
while read -r name natives settings allocs; do
    plugin=${ir["plugin $name"]}
    floor=${ir["floor $name"]}
    ratio=$(awk -v p="$plugin" -v f="$floor" 'BEGIN { printf (f > 0 ? "%.3f" : "-"), p / f }')
    printf '%-21s %8s %9s %7s %14s %14s %14s %7s\n' "$name" "${natives#natives=}" "${settings#settings=}" \
        "${allocs#allocations=}" "$plugin" "$floor" "$((plugin - floor))" "$ratio"
done <"$out/counts"

if [ -n "$dll" ]; then
    echo
    echo "$(basename "$dll"): $(stat -c %s "$dll") bytes"
fi
