#!/usr/bin/env bash
# Runs CTest in the project's Wine prefix; test.sh starts it under Xvfb.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$WORKBENCH_ROOT/scripts/wine-prefix.sh"

prefix_start
cd "$WORKBENCH_BUILD/x64"
ctest --output-on-failure --timeout 600 -j "$(nproc)" "$@"
