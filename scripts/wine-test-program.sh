#!/usr/bin/env bash
# CTest's emulator for the 64-bit test programs: runs one through the Wine loader.
#
# The program writes into files of its own, not into CTest's pipes: Wine starts helper
# processes of its own (the desktop's explorer.exe, services) from whichever program
# first needs them, and those inherit that program's output. Holding CTest's pipe, one
# of them kept a passed test waiting for the end of output until its timeout. So the
# output is passed on as it comes, and this script ends when the program does.
#
# Every test program prints before its first test, so one that ends having printed
# nothing never ran a test: that is said in the log, with the loader's exit status,
# instead of an empty failure.
set -u
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
"$(dirname "${BASH_SOURCE[0]}")/wine.sh" "$@" </dev/null >"$out" 2>"$err" &
program=$!
tail -s 0.1 -n +1 -f --pid="$program" "$out" &
passer=$!
wait "$program"
status=$?
wait "$passer"
cat "$err" >&2
if [ "$status" -ne 0 ] && [ ! -s "$out" ]; then
  echo "The test program did not start: the Wine loader ended with status $status" \
    "and printed nothing (WINEDEBUG=${WINEDEBUG-}): $*"
fi
exit "$status"
