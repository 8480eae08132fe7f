#!/bin/sh
# run_under_weston.sh PROGRAM [ARGUMENTS...]: runs PROGRAM as a client of a
# Wayland compositor (weston) of its own, on Qt's Wayland platform, and returns
# PROGRAM's exit status.
#
# Weston runs on its X11 backend inside a private Xvfb: its headless backend
# offers no seat, and a client without a keyboard or pointer is not what a
# desktop gives (Qt's text input even needs one). No window of the desktop's
# is touched. The servers, the socket and the runtime folder are gone
# afterwards, however PROGRAM ends.
set -eu
runtime=$(mktemp -d "${TMPDIR:-/tmp}/quorelix-weston.XXXXXX")
chmod 700 "$runtime"
socket=quorelix-test
xserver=
compositor=
finish() {
  for pid in $compositor $xserver; do
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  done
  rm -rf "$runtime"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits up to ten seconds for `test $1 $2` to hold while process $3 lives.
wait_for() {
  waited=0
  while ! test "$1" "$2"; do
    if ! kill -0 "$3" 2> /dev/null || [ "$waited" -ge 100 ]; then
      echo "run_under_weston: $4 did not start:" >&2
      cat "$runtime"/*.log >&2 || true
      exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
}

# The X server picks a free display and writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 1400x800x24 -nolisten tcp 3> "$runtime/display" > "$runtime/xvfb.log" 2>&1 &
xserver=$!
wait_for -s "$runtime/display" "$xserver" "Xvfb"
display=:$(head -n 1 "$runtime/display")

DISPLAY=$display XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --socket="$socket" \
  --width=1366 --height=768 --idle-time=0 --no-config > "$runtime/weston.log" 2>&1 &
compositor=$!
wait_for -S "$runtime/$socket" "$compositor" "weston"

status=0
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
