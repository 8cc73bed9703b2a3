# Sourced by the other scripts: where things are built, and the Wine setting every run uses.
WORKBENCH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORKBENCH_BUILD="${WORKBENCH_BUILD:-$WORKBENCH_ROOT/build}"
case "$WORKBENCH_BUILD" in /*) ;; *) WORKBENCH_BUILD="$WORKBENCH_ROOT/$WORKBENCH_BUILD" ;; esac
export WINEPREFIX="${WINEPREFIX:-$WORKBENCH_BUILD/wineprefix}"
export WINEDEBUG=-all
# The workbench's texts are GBK: Wine under this locale makes its ANSI code page 936.
# Given to Wine alone, as its LC_ALL (scripts/wine.sh): bash warns about each LC_ALL it
# inherits or is given that names a locale this machine has not generated, and on a
# fresh machine zh_CN.UTF-8 exists only as the copy wine-prefix.sh makes.
export WORKBENCH_WINE_LOCALE=zh_CN.UTF-8
# No Mono or Gecko installer dialogs while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE="$WORKBENCH_ROOT/scripts/wine.sh"
WINESERVER=/usr/lib/wine/wineserver
BIN64="$WORKBENCH_BUILD/x64/bin"
# The screen of the Xvfb server the tests and a display-less run.sh use, and of the
# Wine desktop inside it.
WORKBENCH_SCREEN=1280x1024
