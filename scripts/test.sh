#!/usr/bin/env bash
# Installs what is missing, builds and runs every test twice: a normal build
# with warnings as errors, and an AddressSanitizer + UndefinedBehaviorSanitizer
# build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

echo "== tests (warnings as errors)"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORELIX_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/build.sh" "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DQUORELIX_WERROR=ON -DQUORELIX_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$(nproc)"

echo "== the Debian package: contents, desktop entry, metadata, installed quorelix-cli, lintian"
"$root/scripts/check-package.sh"
