#!/usr/bin/env bash
# Installs what is missing, checks the layers' includes and the formatting,
# builds and runs every test three times: a normal build
# with warnings as errors, the same with the software extended arithmetic, and an AddressSanitizer + LeakSanitizer +
# UndefinedBehaviorSanitizer build; then runs each fuzz target for a fixed
# number of executions.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

echo "== includes keep to the layers; the tree is formatted"
"$root/scripts/check-layers.sh"
"$root/scripts/check-format.sh"

echo "== tests (warnings as errors)"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORELIX_WERROR=ON
# Every test runs once: a test that fails is a fault. The long random run
# (label "long") is left to an explicit `ctest -L long`.
ctest --test-dir "$root/build" --output-on-failure -LE long -j"$(nproc)"

echo "== tests of the software extended arithmetic (the arm64 build's) on this machine"
"$root/scripts/build.sh" "$root/build-portable" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORELIX_WERROR=ON \
  -DQUORELIX_PORTABLE_ARITHMETIC=ON
ctest --test-dir "$root/build-portable" --output-on-failure -LE long -j"$(nproc)"

echo "== tests under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/build.sh" "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DQUORELIX_WERROR=ON -DQUORELIX_SANITIZE=ON
# Leaks are errors; tests/lsan.supp lists the toolkit's one-time allocations only.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -LE long -j"$(nproc)"

echo "== fuzz targets (clang, ASan + UBSan), a fixed number of executions each"
"$root/scripts/fuzz.sh" --runs 200000

echo "== the Debian package: contents, desktop entry, metadata, installed quorelix-cli, lintian"
"$root/scripts/check-package.sh"
