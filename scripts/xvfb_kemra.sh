# Helpers for scripts that run Kemra under Xvfb (sourced, inside xvfb-run).

# Waits up to 10 s until Kemra's main window is on the screen.
kemra_wait_window() {
  for _ in $(seq 1 200); do
    xdotool search --onlyvisible --name '^KEMRA-V2' >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# Asks the program to close (as its close box would), answers the
# "Exit Kemra..." question with OK, and waits for it to end.
kemra_close() {
  local pid=$1 box
  kill -TERM "$pid"
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    box=$(xdotool search --onlyvisible --name '^Exit Kemra' 2>/dev/null | head -1 || true)
    [ -n "$box" ] && xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
    sleep 0.05
  done
  wait "$pid" || true
}
