#!/usr/bin/env bash
# The packages installed by scripts/deps.sh, as run.sh and test.sh do first,
# with stand-ins for dpkg-query, apt-get, sudo and id on the PATH (a user
# who is not root), and a lock file of the test's own in place of apt's and
# dpkg's:
#   - with every package installed, one dpkg-query asks for all of them
#     and apt-get is not run;
#   - with a package missing while another run holds the lock, the install
#     says that it waits for that run, runs apt-get only once the lock is
#     free (through sudo, apt-get told to wait for the lock as well), and
#     with no time left to wait gives up with a message, apt-get not run.
#   install_deps_test.sh <source folder>
set -euo pipefail
src=$1
source "$(dirname "$0")/test_support.sh"
# The stand-in for another package manager run, ended with the test.
holder=
cleanup() {
  [ -n "$holder" ] && { kill "$holder" 2>/dev/null || true; wait "$holder" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT

bin=$work/bin
log=$work/calls
lock=$work/lock
mkdir -p "$bin"
touch "$lock" "$log"
# dpkg-query -W -f=FORMAT PACKAGE...: each package not named in
# FAKE_MISSING as installed.
cat > "$bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
echo "dpkg-query" >> "$FAKE_LOG"
shift 2
for p; do
  case " $FAKE_MISSING " in
    *" $p "*) printf '%s\tdeinstall ok config-files\n' "$p" ;;
    *) printf '%s\tinstall ok installed\n' "$p" ;;
  esac
done
EOF
# apt-get: its words, and whether the lock was free when it ran.
cat > "$bin/apt-get" <<'EOF'
#!/usr/bin/env bash
if flock -n "$KEMRA_APT_LOCKS" true; then state=free; else state=held; fi
echo "apt-get $state $*" >> "$FAKE_LOG"
EOF
cat > "$bin/sudo" <<'EOF'
#!/usr/bin/env bash
echo "sudo" >> "$FAKE_LOG"
exec "$@"
EOF
printf '#!/bin/sh\necho 1000\n' > "$bin/id"
chmod +x "$bin"/*

export PATH="$bin:$PATH" FAKE_LOG=$log KEMRA_APT_LOCKS=$lock KEMRA_APT_POLL=0.02
source "$src/scripts/deps.sh"

# Everything installed.
FAKE_MISSING="" kemra_install_deps > "$work/out" 2>&1 || fail "an install with nothing missing failed: $(cat "$work/out")"
[ "$(cat "$log")" = "dpkg-query" ] || fail "with nothing missing, not one dpkg-query alone: $(cat "$log")"
[ ! -s "$work/out" ] || fail "with nothing missing, the install said: $(cat "$work/out")"

# Another run holds the lock until the test lets it go.
mkfifo "$work/held" "$work/release"
# One process holds it (on its descriptor 5), so that ending it lets go.
( exec 5>>"$lock"; flock 5; echo held > "$work/held"; read -r _ < "$work/release" ) &
holder=$!
read -r _ < "$work/held"

# No time left to wait: a clear message, and apt-get is not run.
: > "$log"
if FAKE_MISSING="qqwing" KEMRA_APT_WAIT=0 kemra_install_deps > "$work/out" 2>&1; then
  fail "the install went on while the lock was held"
fi
grep -q "Waiting for another package manager run to finish" "$work/out" || fail "no waiting line: $(cat "$work/out")"
grep -q "still holds $lock" "$work/out" || fail "giving up does not say why: $(cat "$work/out")"
grep -q apt-get "$log" && fail "apt-get ran while the lock was held: $(cat "$log")"

# Time to wait: the waiting line, then apt-get once the lock is free.
: > "$log"
mkfifo "$work/out.fifo"
FAKE_MISSING="qqwing" kemra_install_deps > "$work/out.fifo" 2>&1 &
installer=$!
exec 4< "$work/out.fifo"
read -r line <&4
[ "$line" = "Installing: qqwing" ] || fail "the first line is not the install's: $line"
read -r line <&4
case $line in
  "Waiting for another package manager run to finish (it holds $lock)"*) ;;
  *) fail "no waiting line while the lock is held: $line" ;;
esac
echo go > "$work/release"
wait "$holder"
holder=
rest=$(cat <&4)
exec 4<&-
wait "$installer" || fail "the install failed after the wait: $rest"
[ "$(grep -c '^apt-get' "$log")" = 1 ] || fail "apt-get ran other than once: $(cat "$log")"
grep -q '^apt-get free ' "$log" || fail "apt-get ran before the lock was free: $(cat "$log")"
grep -q '^apt-get free -o DPkg::Lock::Timeout=1800 install -y --no-install-recommends qqwing$' "$log" ||
  fail "apt-get was not asked to wait for the lock itself: $(cat "$log")"
grep -q '^sudo$' "$log" || fail "apt-get did not run through sudo: $(cat "$log")"
echo "passed"
