#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test Kwib 2; skips what is there.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libicu-dev
  fonts-comic-neue fonts-liberation fonts-dejavu-core
  # Qt's own Polish texts, for the file dialogs and the edit fields' menus.
  qt6-translations-l10n
  xvfb xauth x11-utils xdotool xclip imagemagick libx11-dev
  # The printing tests read the printed PDF's text back.
  poppler-utils
  # The CSV tests check our files against Python's csv module.
  python3
  desktop-file-utils appstream lintian groff-base binutils dpkg-dev file
  # The fuzz run: clang, and its libFuzzer and sanitizer runtimes, which clang only recommends.
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "Missing packages: ${missing[*]}; run this as root or install sudo." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
