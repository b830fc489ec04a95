# The tally both DLL check scripts keep; sourced, not run.
#   check NAME RESULT [DETAIL]   RESULT 0 passes; prints "ok   NAME" or "FAIL NAME: DETAIL"
#   finish                       prints "N passed, N failed" and exits 0 only when none failed
passed=0
failed=0

check() {
    if [ "$2" -eq 0 ]; then
        passed=$((passed + 1)); echo "ok   $1"
    else
        failed=$((failed + 1)); echo "FAIL $1${3:+: $3}"
    fi
}

finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
}
