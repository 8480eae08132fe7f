# Sourced by the set-up scripts: as_root, and install_missing LABEL PACKAGE...,
# which installs with apt-get those of the packages that are not installed.
# A name without an architecture is looked up as the native package first: a
# cross build may have installed the same package for another architecture
# beside it. Names with one (qt6-base-dev:arm64) are looked up as given.

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local label=$1 p status
  shift
  local missing=()
  for p in "$@"; do
    status=$(dpkg-query -W -f='${Status}\n' "$p:$(dpkg --print-architecture)" 2>/dev/null ||
      dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null || true)
    status=${status%%$'\n'*}
    [ "$status" = "install ok installed" ] || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "$label: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}
