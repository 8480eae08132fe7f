#!/usr/bin/env bash
# Installs the arm64 compiler, libraries and Qt (Debian multiarch) and qemu,
# cross-builds the whole program for arm64 in build-arm64 and runs the core
# and command-line tests under qemu (one and a half to two and a half minutes
# on two cores; scripts/test.sh leaves them out, as the cross build would add
# a fourth whole build to it). The window tests run by hand (see README).
# With --no-build it only installs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# shellcheck source=scripts/install-missing.sh
source "$root/scripts/install-missing.sh"

packages=(
  g++-aarch64-linux-gnu qemu-user-static libc6:arm64
  qt6-base-dev:arm64 libgl-dev:arm64 qt6-charts-dev:arm64 libqt6opengl6-dev:arm64 qt6-svg-dev:arm64
  libfontconfig-dev:arm64 libgtest-dev:arm64 libmpfr-dev:arm64 libbenchmark-dev:arm64
  qt6-base-dev-tools
)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  as_root dpkg --add-architecture arm64
  as_root apt-get update -qq
fi
install_missing cross-arm64 "${packages[@]}"

[ "${1:-}" = --no-build ] && exit 0

"$root/scripts/build.sh" "$root/build-arm64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-aarch64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORELIX_WERROR=ON "$@"

echo "== core and command-line tests under qemu"
time ctest --test-dir "$root/build-arm64" --output-on-failure -LE 'ui|long' -j"$(nproc)"
