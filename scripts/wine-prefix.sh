# Sourced: makes the project's Wine prefix when there is none, keeps one wineserver
# alive until the calling script exits, and registers the stand-in application.
# Call it under the display the programs will use: Wine's own services start with
# the first program and must not hold on to a test's output pipe.
prefix_start() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    "$WINESERVER" -w
  fi
  "$WINESERVER" -p 2>/dev/null || true  # already running is fine
  trap prefix_stop EXIT
  "$WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
  if [ -f "$BIN64/wps.exe" ]; then
    "$WINE" "$BIN64/wps.exe" /regserver </dev/null >/dev/null 2>&1
  fi
}
prefix_stop() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
}
