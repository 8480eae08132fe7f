#!/usr/bin/env bash
# Installs the arm64 compiler, libraries and Qt (Debian multiarch) and qemu,
# cross-builds the whole program for arm64 in build-arm64 and runs the core
# and command-line tests under qemu (one and a half to two and a half minutes
# on two cores; scripts/test.sh leaves them out, as the cross build would add
# a fourth whole build to it). The window tests run by hand (see README).
# With --no-build it only installs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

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
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "cross-arm64: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" = --no-build ] && exit 0

"$root/scripts/build.sh" "$root/build-arm64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-aarch64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORELIX_WERROR=ON "$@"

echo "== core and command-line tests under qemu"
time ctest --test-dir "$root/build-arm64" --output-on-failure -LE 'ui|long' -j"$(nproc)"
