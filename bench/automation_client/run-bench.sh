#!/usr/bin/env bash
# Builds and runs the automation client benchmark against the stand-in in the
# project's Wine prefix, under Xvfb when there is no display. Arguments go to the
# benchmark (the number of calls for each way).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/env.sh"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" "$@"
fi
if [ ! -f "$WORKBENCH_BUILD/x64/CMakeCache.txt" ]; then
  bash "$WORKBENCH_ROOT/scripts/build.sh"
fi
cmake --build "$WORKBENCH_BUILD/x64" -j4 --target automation_client_bench wps >/dev/null
source "$WORKBENCH_ROOT/scripts/wine-prefix.sh"
prefix_start
"$WINE" "$BIN64/automation_client_bench.exe" "$@"
