#!/usr/bin/env bash
# Installs what is missing, builds Quorelix and starts it. The program opens the
# theory document from its working directory, so it starts in the build folder
# where the document is generated.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$root/build"
exec ./src/quorelix
