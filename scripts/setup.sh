#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Corvane need, when missing.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-image-formats-plugins qt6-translations-l10n libqt6svg6
  libqcustomplot-dev libqcustomplot2.1-qt6 qt6-svg-dev
  poppler-utils python3-numpy python3-matplotlib
  libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg-dev libpng-dev zlib1g-dev libgif-dev libalglib-dev
  xvfb xdotool x11-utils imagemagick libx11-dev
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  fonts-liberation2
  xdg-utils
  python3 openssl
  dpkg-dev appstream lintian desktop-file-utils
  libsleef-dev
  libpulse-dev libcanberra-dev libcanberra-pulse sound-theme-freedesktop pulseaudio pulseaudio-utils sox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
