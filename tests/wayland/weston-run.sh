#!/usr/bin/env bash
# Runs one command as a Wayland client of a private headless weston (pixman
# renderer, its own runtime folder and socket), then shuts weston down.
#
# Usage: weston-run.sh [--qt-plugins DIR] [--seat] [--quiet] COMMAND [ARGUMENT...]
# The command sees WAYLAND_DISPLAY, XDG_RUNTIME_DIR, QT_QPA_PLATFORM=wayland,
# no DISPLAY, and VESPIRA_WESTON_LOG: weston's log with every request its
# clients make (the "proto" scope), for tests that count top-level surfaces.
# weston-screenshooter works for it (weston runs with --debug).
#
# A headless weston has no pointer. With --seat weston runs instead on its
# X11 backend in a private Xvfb, whose pointer is weston's: the command also
# sees VESPIRA_WESTON_X_DISPLAY, the X display to move and press it on
# (tests/wayland/pointer.py). Weston's output lies on that screen at (0, 0).
#
# With --quiet weston logs no client requests (for benchmarks, where writing
# each request down would slow the compositor); nothing can be counted then.
#
# Exit status: the command's; 77 (skipped) when weston, Qt's Wayland platform
# plugin or (with --seat) Xvfb is missing, or weston does not come up.
set -u

skip() { echo "skipped: $*"; exit 77; }

qt_plugins=
seat=
scopes=log,proto
while :; do
  case "${1:-}" in
    --qt-plugins) qt_plugins=$2; shift 2 ;;
    --seat) seat=1; shift ;;
    --quiet) scopes=log; shift ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--qt-plugins DIR] [--seat] [--quiet] COMMAND [ARGUMENT...]" >&2; exit 2; }

command -v weston >/dev/null || skip "weston is not installed (scripts/setup.sh installs it)"
[ -z "$seat" ] || command -v Xvfb >/dev/null || skip "Xvfb is not installed"
if [ -n "$qt_plugins" ] && ! ls "$qt_plugins"/platforms/libqwayland-*.so >/dev/null 2>&1; then
  skip "Qt's Wayland platform plugin is not installed (qt6-wayland)"
fi

run=$(mktemp -d "${TMPDIR:-/tmp}/vespira-weston.XXXXXX") || exit 1
chmod 700 "$run"
weston_pid=
xvfb_pid=
finish() {
  for pid in $weston_pid $xvfb_pid; do
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$run"
}
trap finish EXIT
trap 'exit 130' INT TERM

# A plain magenta desktop with no panel and no animations: whatever is not
# magenta on a screenshot is a client's window.
cat >"$run/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xffff00ff
panel-position=none
locking=false
animation=none
startup-animation=none
close-animation=none
focus-animation=none
[input-method]
path=
INI

backend=(--backend=headless-backend.so)
x_display=
if [ -n "$seat" ]; then
  # A screen larger than weston's output, so that the pointer can leave and
  # enter weston's window: weston's X11 backend tracks it from its entry.
  Xvfb -displayfd 5 -screen 0 1344x1088x24 -nolisten tcp -noreset 5>"$run/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$run/display" ] && break
    sleep 0.1
  done
  [ -s "$run/display" ] || skip "Xvfb did not start"
  x_display=:$(tr -d '\n' <"$run/display")
  backend=(--backend=x11-backend.so)
fi

socket=vespira-$$
DISPLAY=$x_display XDG_RUNTIME_DIR=$run weston "${backend[@]}" --use-pixman --debug --width=1280 --height=1024 \
  --socket="$socket" --config="$run/weston.ini" --log="$run/weston.log" --logger-scopes="$scopes" \
  >/dev/null 2>&1 &
weston_pid=$!

for _ in $(seq 100); do
  [ -S "$run/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
[ -S "$run/$socket" ] || skip "weston did not start: $(tail -n 3 "$run/weston.log" 2>/dev/null)"

# By its full path: tests give their programs runtime folders of their own.
env -u DISPLAY XDG_RUNTIME_DIR="$run" WAYLAND_DISPLAY="$run/$socket" QT_QPA_PLATFORM=wayland \
  VESPIRA_WESTON_LOG="$run/weston.log" VESPIRA_WESTON_X_DISPLAY="$x_display" "$@"
