#!/usr/bin/env bash
# check-layers.sh: fails when an include crosses the layers the wrong way.
# The core (src/core) is Qt-free and includes neither the windows (gui/) nor
# the command line (cli/); the command line includes no window and no Qt;
# the windows include no command-line header; only src/core/numeric writes
# long double (elsewhere it is another format than the program's). Run by scripts/test.sh and by
# ctest (the test layer_includes).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

status=0
# check FOLDER WHAT PATTERN: every include line under FOLDER that matches PATTERN is a fault.
check() {
  local folder=$1 what=$2 pattern=$3 found
  found=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*$pattern" "$folder" || true)
  if [ -n "$found" ]; then
    echo "check-layers: $folder must not include $what:" >&2
    echo "$found" | sed 's/^/  /' >&2
    status=1
  fi
}

qt='<(Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>]*|q[a-z0-9_]*\.h)>'
check src/core "a Qt header" "$qt"
check src/core "a gui header" '"gui/'
check src/core "a cli header" '"cli/'
check src/cli "a Qt header" "$qt"
check src/cli "a gui header" '"gui/'
check src/gui "a cli header" '"cli/'

# Only the numeric folder names long double or its literals (a constant's literal beside its
# fields in QUORELIX_EXTENDED_CONSTANT aside): the rest computes in Extended.
found=$(grep -rnE --include='*.h' --include='*.cpp' 'long double|[0-9.]L\b' src --exclude-dir=numeric | grep -vE '^[^:]*:[0-9]+:[[:space:]]*//|QUORELIX_EXTENDED_CONSTANT' || true)
if [ -n "$found" ]; then
  echo "check-layers: only src/core/numeric may write long double:" >&2
  echo "$found" | sed 's/^/  /' >&2
  status=1
fi

[ $status -eq 0 ] && echo "check-layers: the includes keep to the layers"
exit $status
