#!/usr/bin/env bash
# check-package.sh [DIR]: builds the Debian package in DIR (default: build-pkg)
# and checks it as a user would meet it: the files in their places, the desktop
# entry and AppStream metadata valid, the menu entry's program, icon and theory
# document present, the installed quorelix-cli printing what the build tree's
# prints, the manual page covering every option, and lintian without errors or
# warnings (deliberate exceptions are overridden, with reasons, in
# packaging/lintian-overrides).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-pkg}

echo "== Debian package"
"$root/scripts/package.sh" "$dir" > /dev/null
deb=$(ls "$dir"/quorelix_*.deb)
echo "package: $deb"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"
share=$scratch/usr/share

# --- files in their places ---------------------------------------------------
for f in usr/bin/quorelix usr/bin/quorelix-cli "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/quorelix/quorelix_lab.so" \
         usr/share/applications/org.example.quorelix.desktop \
         usr/share/metainfo/org.example.quorelix.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/quorelix.svg \
         usr/share/icons/hicolor/48x48/apps/quorelix.png \
         usr/share/icons/hicolor/256x256/apps/quorelix.png \
         usr/share/man/man1/quorelix.1.gz usr/share/man/man1/quorelix-cli.1.gz \
         usr/share/bash-completion/completions/quorelix-cli \
         usr/share/doc/quorelix/copyright usr/share/doc/quorelix/changelog.gz; do
  [ -f "$scratch/$f" ] || fail "the package has no /$f"
done
# The build makes the theory document when the project has its generator.
if [ -f "$dir/quorelix.pdf" ] && [ ! -f "$share/quorelix/quorelix.pdf" ]; then
  fail "the build made quorelix.pdf but the package has no /usr/share/quorelix/quorelix.pdf"
fi
for size in 48 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/quorelix.png
  if [ -f "$png" ] && ! file "$png" | grep -q "PNG image data, $size x $size,"; then
    fail "$png is not a $size x $size PNG: $(file -b "$png")"
  fi
done

# --- control data: dependencies, version, nothing run on install or removal ----
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libqt6charts6 libqt6printsupport6 libqt6svg6 libfontconfig1 libc6 xdg-utils \
  qt6-qpa-plugins; do
  [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep"
done
# The programs speak to no display server themselves: Qt's plugins do.
[[ ", $depends," != *", libxcb1"[\ ,]* ]] || fail "Depends names libxcb1, which the programs no longer link"
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
[[ ", $recommends," == *", qt6-wayland"[\ ,]* ]] || fail "Recommends lacks qt6-wayland"
# Every library the programs and the lab module load comes from a package that
# Depends names (the software-arithmetic build loads MPFR and GMP besides Qt).
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for elf in usr/bin/quorelix usr/bin/quorelix-cli "usr/lib/$multiarch/quorelix/quorelix_lab.so"; do
  [ -f "$scratch/$elf" ] || continue
  for soname in $(objdump -p "$scratch/$elf" | awk '$1 == "NEEDED" {print $2}'); do
    owner=$(dpkg -S "*/$multiarch/$soname" 2> /dev/null | head -n 1 | cut -d: -f1)
    if [ -z "$owner" ]; then
      fail "/$elf needs $soname, which no installed package holds"
    elif [[ ", $depends," != *", $owner"[\ ,]* ]]; then
      fail "/$elf needs $soname from $owner, which Depends lacks"
    fi
  done
done
changelog_version=$(dpkg-parsechangelog -l "$root/packaging/changelog" -S Version)
package_version=$(dpkg-deb -f "$deb" Version)
[ "$changelog_version" = "$package_version" ] ||
  fail "packaging/changelog is at $changelog_version, the package at $package_version"
# Without maintainer scripts, dpkg alone puts files in place and removes them:
# removal leaves exactly what the package did not list, which is nothing.
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -Ev '^(|control|md5sums)$' || true)
[ -z "$scripts" ] || fail "unexpected control files: $scripts"

# --- the desktop entry and the metadata ---------------------------------------
desktop=$share/applications/org.example.quorelix.desktop
# It exits with 0 on warnings; only its hints are acceptable.
out=$(desktop-file-validate "$desktop" 2>&1) || true
[ -z "$out" ] || echo "$out"
if [ -f "$desktop" ] && ! grep -Eq ': (error|warning):' <<< "$out"; then
  echo "desktop-file-validate: passed"
else
  fail "desktop-file-validate"
fi
entry() { sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$1=//p}" "$desktop"; }
path=$(entry Path)
[ "$path" = /usr/share/quorelix ] || fail "Path=$path, not /usr/share/quorelix"
[ -x "$scratch/usr/bin/$(entry Exec)" ] || fail "Exec=$(entry Exec) is not a program of the package"
[ -f "$share/icons/hicolor/scalable/apps/$(entry Icon).svg" ] || fail "Icon=$(entry Icon) is not in the package"
if [ -f "$dir/quorelix.pdf" ]; then
  [ -f "$scratch$path/quorelix.pdf" ] || fail "no quorelix.pdf in Path=$path, where Theory looks"
  grep -q "^Exec=xdg-open $path/quorelix.pdf$" "$desktop" || fail "no Theory Document action for $path/quorelix.pdf"
fi

metainfo=$share/metainfo/org.example.quorelix.metainfo.xml
if out=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1); then
  echo "appstreamcli validate --no-net: passed"
else
  fail "appstreamcli validate --no-net:"$'\n'"$out"
fi
# The tree check also matches the metadata with the desktop entry and the icon.
if out=$(appstreamcli validate-tree --no-net --explain "$scratch" 2>&1); then
  echo "appstreamcli validate-tree --no-net: passed"
else
  fail "appstreamcli validate-tree --no-net:"$'\n'"$out"
fi
grep -q "<release version=\"$package_version\"" "$metainfo" ||
  fail "the metadata has no release $package_version"

# --- the installed programs ---------------------------------------------------
installed=$scratch/usr/bin/quorelix-cli
# Compare with the test build when there is one (other flags, not stripped),
# else with the package's own build tree.
reference=$root/build/src/cli/quorelix-cli
[ -x "$reference" ] || reference=$dir/src/cli/quorelix-cli
run() { "$@" 2>&1; echo "exit status $?"; }
compare() {
  local name=$1; shift
  if diff -u <(run "$reference" "$@") <(run "$installed" "$@") > "$scratch/diff"; then
    echo "quorelix-cli, $name: same as ${reference#"$root"/}"
  else
    fail "installed quorelix-cli differs from ${reference#"$root"/} for $name:"$'\n'"$(cat "$scratch/diff")"
  fi
}
compare "a liquid" --D1-unit cm --D1 2.6 --D2-unit cm --D2 1.6 --P1 323 --P2 43
compare "a gas" --fluid gas --T 15 --Patm-unit atm --Patm 1 --P1 323 --P2 43
compare "a comma reading" --decimal-separator , --D1 0,026 --D2 0,016 --P1 400 --P2 50
compare "--version" --version
"$installed" --D1 0.026 --D2 0.016 --P1 323 --P2 43 | grep -q 'Flow Rate' ||
  fail "the installed quorelix-cli prints no flow rate"

# The window must start from the installed files: still running after 3 s is a
# start; a missing library or a crash at start-up ends it sooner.
status=0
(cd "$scratch" && XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=offscreen \
  timeout 3 "$scratch/usr/bin/quorelix" > /dev/null 2>&1) || status=$?
[ "$status" -eq 124 ] || fail "the installed quorelix ended at start with status $status"

# --- manual page: renders cleanly and describes every option the help names ----
page=$share/man/man1/quorelix-cli.1.gz
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 > /dev/null || true)
[ -z "$warnings" ] || fail "man reports on quorelix-cli.1:"$'\n'"$warnings"
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2> /dev/null | col -b)
for option in $("$installed" --help | grep -o -- '--[A-Za-z][A-Za-z0-9-]*' | sort -u); do
  grep -q -- "$option\b" <<< "$rendered" || fail "quorelix-cli.1 does not describe $option"
done

# The completion loads in bash and offers the installed program's options.
if ! out=$(bash --norc -c "source '$share/bash-completion/completions/quorelix-cli' &&
             COMP_WORDS=(quorelix-cli --so) COMP_CWORD=1 && _quorelix_cli && echo \"\${COMPREPLY[*]}\"" 2>&1) ||
   [ "$out" != "--solve" ]; then
  fail "the bash completion does not complete --so to --solve: $out"
fi

# --- lintian ------------------------------------------------------------------
echo "== lintian (overrides, with reasons: packaging/lintian-overrides)"
status=0
out=$(lintian --fail-on error,warning --display-info --pedantic --show-overrides --tag-display-limit 0 "$deb" 2>&1) || status=$?
grep -v '^running with root privileges' <<< "$out" || echo "no findings"
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings"

if [ "$failures" -gt 0 ]; then
  echo "check-package: $failures failure(s)"
  exit 1
fi
echo "check-package: all checks passed"
