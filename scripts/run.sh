#!/usr/bin/env bash
# Builds everything, registers the stand-in spreadsheet application in the project's
# Wine prefix and starts the workbench beside it. Without a display it runs under Xvfb,
# inside a Wine desktop as the tests do; on a display its windows are the display's own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

bash "$WORKBENCH_ROOT/scripts/build.sh"
cp "$WORKBENCH_ROOT/standin/sample/例子.xlsx" "$BIN64/" 2>/dev/null || true

if [ -n "${DISPLAY:-}" ]; then
  bash "$WORKBENCH_ROOT/scripts/start-under-wine.sh" windows
else
  echo "No display: running under Xvfb."
  xvfb-run -a -s "-screen 0 ${WORKBENCH_SCREEN}x24" \
    bash "$WORKBENCH_ROOT/scripts/start-under-wine.sh" desktop
fi
