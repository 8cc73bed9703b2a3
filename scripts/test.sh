#!/usr/bin/env bash
# Builds both targets, then runs every test under Wine and Xvfb.
# Exits non-zero when a build or a test fails. Arguments go to CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

bash "$WORKBENCH_ROOT/scripts/build.sh"
xvfb-run -a -s "-screen 0 ${WORKBENCH_SCREEN}x24" bash "$WORKBENCH_ROOT/scripts/ctest-under-wine.sh" "$@"
