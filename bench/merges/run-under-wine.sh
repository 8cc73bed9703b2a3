#!/usr/bin/env bash
# Runs the merge benchmark in the project's Wine prefix under Xvfb, with the stand-in
# registered there. Build first (scripts/build.sh). An argument caps the sizes run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/env.sh"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" "$@"
fi
source "$WORKBENCH_ROOT/scripts/wine-prefix.sh"
prefix_start
"$WINE" "$BIN64/merge_benchmark.exe" "$@"
