#!/usr/bin/env bash
# CTest's emulator for the 64-bit test programs: runs one through the Wine loader.
# Every test program prints before its first test, so one that ends having printed
# nothing never ran a test: that is said in the log, with the loader's exit status,
# instead of an empty failure. Error output goes past untouched.
set -u
printed="$(mktemp)"
trap 'rm -f "$printed"' EXIT
"$(dirname "${BASH_SOURCE[0]}")/wine.sh" "$@" | tee "$printed"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && [ ! -s "$printed" ]; then
  echo "The test program did not start: the Wine loader ended with status $status" \
    "and printed nothing (WINEDEBUG=${WINEDEBUG-}): $*"
fi
exit "$status"
