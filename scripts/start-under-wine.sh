#!/usr/bin/env bash
# Starts the workbench in the project's Wine prefix; run.sh calls it.
# Argument: desktop (the default) or windows, as prefix_start takes it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$WORKBENCH_ROOT/scripts/wine-prefix.sh"

prefix_start "${1:-desktop}"
"$WINE" "$BIN64/workbench.exe"
