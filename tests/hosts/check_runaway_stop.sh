#!/usr/bin/env bash
# A plugin caught in a loop inside one frame is stopped by the host at its
# bound: the host ends the process at the frame's call 100,001, and says so
# in one line naming the count, the frame and the last call. Runs the
# runner on tests/hosts/runaway.scn (the liar plugin's mode 25, given by the
# runner's environment) and holds it to that line and to the abort.
# Usage: check_runaway_stop.sh SCENARIO_RUNNER SCENARIO_FILE
set -u
runner=${1:?usage: check_runaway_stop.sh SCENARIO_RUNNER SCENARIO_FILE}
file=${2:?usage: check_runaway_stop.sh SCENARIO_RUNNER SCENARIO_FILE}
expected='host: the plugin made 100001 calls to the host in one frame without handing it back, the last a native; it does not stop, so the host does'

output=$("$runner" "$file" 2>&1)
status=$?
if ! grep -qxF -- "$expected" <<<"$output"; then
    echo "the host did not stop the loop at its bound with the words"
    echo "    $expected"
    echo "it ended with exit status $status, and its last lines were:"
    tail -n 5 <<<"$output" | sed 's/^/    /'
    exit 1
fi
# 128 + SIGABRT: the host ends the process itself, nothing after the loop runs.
if [ "$status" -ne 134 ]; then
    echo "the host named the loop but ended with exit status $status, not by its abort"
    exit 1
fi
echo "stopped at the bound, by an abort, saying:"
echo "    $expected"
