# Sourced by the solver demos inside their X session: waits up to 10 s for
# the step solver window and sets $solver to its id; fails when it does not
# appear.
solver=""
for _ in $(seq 1 100); do
  solver=$(xdotool search --onlyvisible --name '^Mostly Patient Sudoku Solver' | head -1) && [ -n "$solver" ] && break
  sleep 0.1
done
[ -n "$solver" ] || { echo 'the solver window did not appear' >&2; return 1; }
