#!/usr/bin/env bash
# package.sh [--arm64] [DIR]: builds the Debian package quorelix_VERSION_ARCH.deb in DIR
# (default: build-pkg; with --arm64, cross-built in build-pkg-arm64 after
# scripts/cross-arm64.sh has installed what that needs), from a Release build
# configured for /usr with Debian's compiler and linker hardening flags,
# warnings as errors (some warnings show only with the Release optimiser and
# these flags). Install it with
#   sudo apt-get install ./build-pkg/quorelix_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cross=()
if [ "${1:-}" = --arm64 ]; then
  shift
  "$root/scripts/cross-arm64.sh" --no-build
  cross=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-aarch64.cmake")
  # dpkg-buildflags, dpkg-shlibdeps (aarch64-linux-gnu-objdump) and the package name follow the host.
  export DEB_HOST_ARCH=arm64
  dir=${1:-$root/build-pkg-arm64}
else
  dir=${1:-$root/build-pkg}
fi
"$root/scripts/setup.sh"

# dpkg-buildflags maps the source folder to "." in debug paths: ask it from there.
flags() { (cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
# Debian's multiarch library folder, which CMake picks by itself only for a native build.
cmake -S "$root" -B "$dir" -G Ninja "${cross[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_LIBDIR="lib/$(dpkg-architecture -a "${DEB_HOST_ARCH:-$(dpkg --print-architecture)}" -qDEB_HOST_MULTIARCH)" \
  -DQUORELIX_BUILD_TESTS=OFF -DQUORELIX_BUILD_BENCH=OFF -DQUORELIX_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)" > /dev/null
cmake --build "$dir" -j"$(nproc)"
rm -f "$dir"/quorelix_*.deb
(cd "$dir" && cpack -G DEB > /dev/null)
ls "$dir"/quorelix_*.deb
