# Sourced: makes the project's Wine prefix when there is none, keeps one wineserver
# alive until the calling script exits, and registers the stand-in application.
# Call it under the display the programs will use: Wine's own services start with
# the first program and must not hold on to a test's output pipe.
#
# prefix_start [desktop|windows]
#   desktop (the default): every program of the session runs inside one Wine virtual
#   desktop as large as the screen. Under a bare X server, with no window manager,
#   Wine's X11 driver waits 2 s for every window it hides or destroys; inside its own
#   desktop Wine places and frames the windows itself and does not wait.
#   windows: each window is a window of the X display, for a desktop with its own
#   window manager.
prefix_start() {
  prefix_locale
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    "$WINESERVER" -w
  fi
  prefix_settings "${1:-desktop}"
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
# Written once for each way of showing windows and each version of the settings below
# (the marker records both, so a prefix made before a change is brought up to date):
# Wine reads the desktop setting when a session's first window needs a desktop, so a
# change is made with no session running and waited out before the next one. A program
# that crashes ends at once with its backtrace on its error output instead of waiting
# behind a crash dialog nobody answers.
# The faces the programs ask for, SimSun and 宋体 (and through the prefix's substitute
# for "MS Shell Dlg" the default GUI font and the message boxes' font), are not on the
# machine. Left to choose, Wine takes WenQuanYi Zen Hei, whose outlines drawn unsmoothed
# at 12 pixels lose strokes (删 shows as 刂, 写 as 与); the Sharp face of the same file
# carries drawn bitmaps for the small sizes and keeps every stroke.
prefix_settings() {
  local mode="$1" marker="$WINEPREFIX/.workbench-screen"
  local wanted="$mode fonts-wqy-sharp-marlett-tahoma"
  [ "$(cat "$marker" 2>/dev/null)" = "$wanted" ] && return 0
  local explorer='HKCU\Software\Wine\Explorer' replacements='HKCU\Software\Wine\Fonts\Replacements'
  "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >/dev/null 2>&1
  if [ "$mode" = desktop ]; then
    "$WINE" reg add "$explorer" /v Desktop /d Default /f >/dev/null 2>&1
    "$WINE" reg add "$explorer\\Desktops" /v Default /d "$WORKBENCH_SCREEN" /f >/dev/null 2>&1
  else
    "$WINE" reg delete "$explorer" /v Desktop /f >/dev/null 2>&1 || true
  fi
  local face
  for face in SimSun 宋体; do
    "$WINE" reg add "$replacements" /v "$face" /d "WenQuanYi Zen Hei Sharp" /f >/dev/null 2>&1
  done
  # This Wine does not look into its own font folder (fonts-wine): without its Marlett
  # the frame buttons show the letters "0 1 r", without its Tahoma the stand-in's
  # headers take a CJK face. Wine reads the prefix's font folder.
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" file
  mkdir -p "$fonts"
  for file in marlett.ttf tahoma.ttf tahomabd.ttf; do
    cp -f "/usr/share/wine/fonts/$file" "$fonts/" 2>/dev/null || true
  done
  "$WINESERVER" -w
  echo "$wanted" >"$marker"
}
# Wine takes code page 936 from its LC_ALL's name even where zh_CN.UTF-8 is not a
# generated locale, but then its C library runs in the C locale and Wine can name
# files in ASCII only: "路径.ini" or any Chinese path cannot be created. A copy of the
# locale of our own (made once with localedef) gives both; its folder goes to Wine
# alone, as LOCPATH (scripts/wine.sh), so build output keeps its language.
prefix_locale() {
  if locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then return 0; fi
  export WORKBENCH_LOCPATH="$WORKBENCH_BUILD/locale"
  if [ ! -d "$WORKBENCH_LOCPATH/zh_CN.UTF-8" ]; then
    mkdir -p "$WORKBENCH_LOCPATH"
    local made="$WORKBENCH_LOCPATH/zh_CN.UTF-8.$$"
    if localedef -i zh_CN -f UTF-8 "$made" >/dev/null 2>&1; then
      mv -T "$made" "$WORKBENCH_LOCPATH/zh_CN.UTF-8" 2>/dev/null || rm -rf "$made"
    else
      rm -rf "$made"
      echo "warning: could not make the zh_CN.UTF-8 locale; Chinese file names will fail" >&2
    fi
  fi
}
