# Sourced by the shell tests of this folder: $work, a scratch folder removed
# when the test ends, and fail MESSAGE, which ends the test as failed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
