#!/usr/bin/env bash
# Starts or stops the virtual X servers that the window tests draw on:
#   xvfb_fixture.sh start DIR   one server with OpenGL (GLX), one without;
#                               their display names go to DIR/display and
#                               DIR/display-noglx
#   xvfb_fixture.sh stop DIR    stops the servers that start recorded in DIR
# Each server picks a free display number itself (-displayfd), so several
# builds can run their tests side by side. -noreset keeps a server from
# resetting whenever its last client leaves, which makes connections made
# during the reset fail.
set -euo pipefail

action=$1
dir=$2

# Stops the servers named in the arguments together: each takes about a
# second to shut down.
stop_servers() {
    local name pid pids=()
    for name in "$@"; do
        [[ -f $dir/$name.pid ]] || continue
        pid=$(<"$dir/$name.pid")
        rm -f "$dir/$name.pid"
        # Only a server this script started: the pid may have been reused since.
        [[ $(cat "/proc/$pid/comm" 2>/dev/null) == Xvfb ]] || continue
        kill "$pid" 2>/dev/null || true
        pids+=("$pid")
    done
    for pid in "${pids[@]}"; do
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        ! kill -0 "$pid" 2>/dev/null || kill -9 "$pid"
    done
}

start_server() {
    local name=$1
    shift
    rm -f "$dir/$name" "$dir/$name.number"
    # setsid and redirected streams: the server outlives this script without
    # holding on to CTest's output pipes.
    setsid Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 "$@" \
        3>"$dir/$name.number" </dev/null >"$dir/$name.log" 2>&1 &
    echo $! >"$dir/$name.pid"
    for _ in $(seq 200); do
        if [[ $(wc -l <"$dir/$name.number") -ge 1 ]]; then
            echo ":$(<"$dir/$name.number")" >"$dir/$name"
            echo "$name: Xvfb on $(<"$dir/$name")"
            return 0
        fi
        if ! kill -0 "$(<"$dir/$name.pid")" 2>/dev/null; then break; fi
        sleep 0.05
    done
    echo "$name: Xvfb did not start" >&2
    cat "$dir/$name.log" >&2
    return 1
}

case $action in
start)
    mkdir -p "$dir"
    stop_servers display display-noglx
    start_server display
    start_server display-noglx -extension GLX
    ;;
stop)
    stop_servers display display-noglx
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
