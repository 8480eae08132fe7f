#!/usr/bin/env bash
# check-format.sh [--fix]: fails when a C++ file of the tree differs from what
# the committed .clang-format makes of it; with --fix, formats the files in
# place instead. The formatter is pinned: Debian 12's clang-format (14), as
# scripts/setup.sh installs it, since other versions lay some lines out
# differently. The build's "format" target runs it with --fix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

formatter=${CLANG_FORMAT:-clang-format}
version=$("$formatter" --version 2>/dev/null || true)
if [[ ! $version =~ version\ 14\. ]]; then
  echo "check-format: needs clang-format 14 (Debian 12's; scripts/setup.sh installs it), found: ${version:-none}" >&2
  exit 2
fi

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ "${1:-}" = "--fix" ]; then
  "$formatter" -i --style=file "${files[@]}"
  echo "check-format: formatted ${#files[@]} files"
  exit 0
fi
if ! "$formatter" --dry-run --Werror --style=file "${files[@]}" 2> /tmp/check-format.$$; then
  grep -E '^[^ ].*: error:' /tmp/check-format.$$ | sed -E 's/:[0-9]+:[0-9]+: error:.*//' | sort -u | sed 's/^/  unformatted: /' >&2
  rm -f /tmp/check-format.$$
  echo "check-format: run scripts/check-format.sh --fix (or the build's format target)" >&2
  exit 1
fi
rm -f /tmp/check-format.$$
echo "check-format: ${#files[@]} files formatted"
