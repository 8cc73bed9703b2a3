#!/usr/bin/env bash
# Installs what is missing, then configures and builds both targets:
# x86_64 (with the tests) into build/x64 and i686 into build/x86.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

bash "$WORKBENCH_ROOT/scripts/install-deps.sh"

jobs="$(nproc)"
configure_and_build() {
  local dir="$1" toolchain="$2" tests="$3"
  cmake -S "$WORKBENCH_ROOT" -B "$dir" \
    -DCMAKE_TOOLCHAIN_FILE="$WORKBENCH_ROOT/cmake/$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DWORKBENCH_TESTS="$tests" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

configure_and_build "$WORKBENCH_BUILD/x64" toolchain-x86_64-mingw.cmake ON
configure_and_build "$WORKBENCH_BUILD/x86" toolchain-i686-mingw.cmake OFF
