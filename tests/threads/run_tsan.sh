#!/usr/bin/env bash
# Builds the threads test under ThreadSanitizer in its own folder and runs
# it twice: the plugin alone must be clean, and a planted race must be seen.
# Usage: run_tsan.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/tsan}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRASSFIT_SANITIZE=OFF \
    -DBRASSFIT_ROBUSTNESS=tsan >/dev/null
cmake --build "$build" --target brassfit_threads -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1"
# Some kernels map memory where this TSan runtime does not expect it unless
# address randomisation is off for the run.
run() { if setarch "$(uname -m)" -R true 2>/dev/null; then setarch "$(uname -m)" -R "$@"; else "$@"; fi; }

echo "== the plugin, keys from a second thread"
run "$build/brassfit_threads"

echo "== a planted race, which must be reported"
set +e
run "$build/brassfit_threads" --planted >"$build/planted.log" 2>&1
status=$?
set -e
if [ "$status" -ne 66 ] || ! grep -q "WARNING: ThreadSanitizer: data race" "$build/planted.log"; then
    cat "$build/planted.log"
    echo "FAIL: the planted race went unreported (exit $status)"
    exit 1
fi
echo "planted race reported, as it must be"
