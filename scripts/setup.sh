#!/usr/bin/env bash
# Installs the Debian packages Quorelix needs to build, test and run, and the
# locale the tests use. Does nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libfontconfig-dev
  libgtest-dev googletest libbenchmark-dev python3 python3-numpy python3-pandas time
  xvfb xauth weston qt6-wayland xdg-utils locales fonts-dejavu-core fonts-liberation
  dbus dbus-daemon at-spi2-core python3-dbus python3-gi libx11-dev libxdamage-dev
  clang libclang-rt-dev clang-format
  libmpfr-dev
  dpkg-dev file librsvg2-bin desktop-file-utils appstream lintian poppler-utils
)

# shellcheck source=scripts/install-missing.sh
source "$(dirname "$0")/install-missing.sh"

install_missing setup "${packages[@]}"

# The tests switch to a comma-separator locale; Debian images ship only C and POSIX.
# It is listed in /etc/locale.gen too, so that a later upgrade of the C
# library, which rebuilds the locale archive from that list, keeps it.
if ! grep -qi '^de_DE\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
  echo "de_DE.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen > /dev/null
fi
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "setup: generating the de_DE.UTF-8 locale"
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
