#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# Safe to run again: it does nothing on a machine that already has them.
set -euo pipefail

# fonts-wine, which Wine recommends and --no-install-recommends leaves out, holds the
# faces Wine draws with itself (wine-prefix.sh puts Marlett and Tahoma in the prefix).
packages=(
  cmake make
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools
  wine wine64 libwine-dev fonts-wine
  xvfb xauth imagemagick fonts-wqy-zenhei
  googletest libz-mingw-w64-dev
  locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
