# Sourced by the other scripts: where things are built, and the Wine setting every run uses.
WORKBENCH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORKBENCH_BUILD="${WORKBENCH_BUILD:-$WORKBENCH_ROOT/build}"
case "$WORKBENCH_BUILD" in /*) ;; *) WORKBENCH_BUILD="$WORKBENCH_ROOT/$WORKBENCH_BUILD" ;; esac
export WINEPREFIX="${WINEPREFIX:-$WORKBENCH_BUILD/wineprefix}"
export WINEDEBUG=-all
# The workbench's texts are GBK: this makes Wine's ANSI code page 936.
export LC_ALL=zh_CN.UTF-8
# No Mono or Gecko installer dialogs while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE="$WORKBENCH_ROOT/scripts/wine.sh"
WINESERVER=/usr/lib/wine/wineserver
BIN64="$WORKBENCH_BUILD/x64/bin"
# The screen of the Xvfb server the tests and a display-less run.sh use, and of the
# Wine desktop inside it.
WORKBENCH_SCREEN=1280x1024
