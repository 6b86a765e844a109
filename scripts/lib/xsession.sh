# Shared by the screenshot scripts (sourced, not run): a virtual X display, the
# program started through scripts/run in a home of its own, and the steps a
# person takes. The sourcing script sets `name` (for messages), `root` and `out`.

# Checks the tools a script needs.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing" >&2; exit 2; }
  done
}

work=$(mktemp -d /tmp/orvane-screens-home.XXXXXX)
password="senha-de-teste-$$"
build=${ORVANE_BUILD_DIR:-$root/build}
xvfb=""
program=""

stop_program() {
  [[ -n "$program" ]] || return 0
  kill "$program" 2>/dev/null || true
  for _ in $(seq 1 10); do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
  kill -9 "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
}
stop_display() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  xvfb=""
}
cleanup() {
  stop_program
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT

# A virtual display of the given size (1366x768) on the first free number.
start_display() {
  local n=90
  while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  sleep 1
}

# scripts/run in the script's own home (connection file, embedded database,
# settings); extra arguments go before it (env VAR=value).
start_program() {
  rm -f "$build/app/orvane.ini"
  XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" \
    ORVANE_BUILD_DIR="$build" "$@" "$root/scripts/run" >>"$out/orvane.log" 2>&1 &
  program=$!
}

wait_window() {  # title pattern
  for _ in $(seq 1 ${ORVANE_WAIT_STEPS:-600}); do
    if xdotool search --name "^$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.5
  done
  echo "$name: no window \"$1\"" >&2
  import -window root "$out/no-window.png" 2>/dev/null || true
  return 1
}
shot() {  # file name without .png, [pause]
  sleep "${2:-1}"
  import -window root "$out/$1.png"
  echo "$name: $out/$1.png"
}
keys() { xdotool key --delay 80 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

# Types the administrator's login into the login window and waits for the main
# window, which it brings to the front.
login() {
  wait_window "Login - "
  sleep 1
  local win
  win=$(xdotool search --name "^Login - " | head -1)
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  # The user box (a later start remembers the user and starts on the password).
  xdotool mousemove --window "$win" 220 92 click 1
  xdotool key --window "$win" ctrl+a
  xdotool type --window "$win" --delay 30 "ADMINISTRADOR"
  xdotool key --window "$win" Tab ctrl+a
  xdotool type --window "$win" --delay 30 "$password"
  xdotool key --window "$win" Return
  wait_window ".* - Banco: "
  main_window=$(xdotool search --name ".* - Banco: " | head -1)
  xdotool windowactivate --sync "$main_window" 2>/dev/null || xdotool windowfocus --sync "$main_window"
}
