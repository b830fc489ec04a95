# Sourced by the scripts that run Windows programs under Wine in a private
# prefix (tests/wine/run_wine_scenarios.sh, tests/profile/compare_under_wine.sh).
#
# find_wine: sets WINE (the wine64 loader; a WINE already set is kept) and
# wineserver_bin, or returns 1 when Wine is not installed.
#
# boot_wine_prefix LOG: makes the prefix $WINEPREFIX and returns once its boot
# has ended; on failure it prints why (wineboot's exit status, how long it
# ran, its whole log) and returns 1.
#
# wait_for_wineserver: returns once the prefix's wineserver has exited, that
# is once every program it ran, and whatever they started, has ended.
#
# keep_wineserver: starts the prefix's wineserver so that it outlives each
# program and stays up, the prefix's system programs with it, until
# wineserver -k ends it, for a series of programs run one after another.
#
# Why the waits: `wineboot -i` returns while the boot goes on in the
# background for seconds (services, device drivers, the setup from wine.inf),
# and Debian starts every wineserver with -p0: the moment no program of the
# prefix is left, it shuts down, refuses new programs and kills what still
# runs two seconds later. A program started in that moment fails ("wine client
# error ... Connection reset by peer"), and a wineserver -k while the boot
# still runs leaves its programs hanging forever. So nothing is started, and
# nothing killed, until the previous server is gone.
# A server kept for a while (-p10) still shuts the prefix's system programs
# (services.exe, winedevice.exe, rpcss.exe...) down about a second after each
# program ends, and the next program starts them again: a series whose gaps
# are about a second, as they are under load, keeps starting programs into
# that shutdown, and now and then one ended with exit status 1 before it
# printed anything. Kept with no bound (-p) the server shuts nothing down
# until wineserver -k.

find_wine() {
    if [ -z "${WINE:-}" ]; then
        local candidate
        for candidate in /usr/lib/wine/wine64 "$(command -v wine64 2>/dev/null)" "$(command -v wine 2>/dev/null)"; do
            if [ -n "$candidate" ] && [ -x "$candidate" ]; then WINE=$candidate; break; fi
        done
    fi
    [ -n "${WINE:-}" ] || return 1
    wineserver_bin="$(dirname "$WINE")/wineserver"
    [ -x "$wineserver_bin" ] || wineserver_bin=$(command -v wineserver 2>/dev/null || true)
    [ -n "$wineserver_bin" ] || return 1
}

# How long the boot and the wait for its server may take, several times what
# they take here: with the run after them they stay under the ctest timeout
# of the tests that use them (cmake/wine_sim.cmake), so a hang ends here,
# named, and the script still cleans up.
wine_boot_seconds=120
wine_server_seconds=60

# What an exit status of timeout(1) around a program says.
describe_exit() {
    case $1 in
        124) echo "exit status 124: still running after $2 s, stopped by timeout" ;;
        12[5-7]) echo "exit status $1: timeout could not run it" ;;
        12[89] | 1[3-9][0-9] | 2[0-5][0-9]) echo "exit status $1: killed by signal $(($1 - 128))" ;;
        *) echo "exit status $1" ;;
    esac
}

wait_for_wineserver() {
    timeout "$wine_server_seconds" "$wineserver_bin" -w
}

keep_wineserver() {
    "$wineserver_bin" -p >/dev/null 2>&1
}

boot_wine_prefix() {
    local log=$1 started=$SECONDS status
    mkdir -p "$WINEPREFIX"
    timeout "$wine_boot_seconds" "$WINE" wineboot -i >"$log" 2>&1
    status=$?
    if [ $status -eq 0 ]; then
        wait_for_wineserver >>"$log" 2>&1
        status=$?
        [ $status -eq 0 ] || echo "wineserver -w after the boot: $(describe_exit $status "$wine_server_seconds")" >>"$log"
    else
        echo "wineboot -i: $(describe_exit $status "$wine_boot_seconds")" >>"$log"
    fi
    [ $status -eq 0 ] && return 0
    echo "could not make a Wine prefix in $((SECONDS - started)) s; the whole log of its boot:"
    sed 's/^/    wineboot: /' "$log"
    return 1
}
