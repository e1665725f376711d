#!/usr/bin/env bash
# The package test: makes the Debian package from this build, installs it into a scratch root with
# dpkg, checks the installed files with the desktop validators, starts the installed program from
# another working folder (it must find its assets under its own prefix) and lets the autopilot drive
# a level headless, then removes the package and checks that nothing of it is left.
#   package_test.sh BUILD_DIR
# Exit 77 (skipped) when this machine cannot install packages at all.
set -euo pipefail
build=$(cd "$1" && pwd)

for tool in dpkg dpkg-deb cpack desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps brings it)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/stunt-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Depends
# The libraries opened on first use are not linked, so the package must name them itself.
for needed in libsdl2-2.0-0 libopenal1 libcurl4; do
  dpkg-deb --field "$deb" Depends | grep -q "$needed" || { echo "Depends lacks $needed"; exit 1; }
done

# A scratch root with its own package database: dpkg installs there, not into this machine.
root="$work/root"
admin="$root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
: >"$admin/status"
: >"$admin/available"
dpkg_root() { dpkg --root="$root" --admindir="$admin" --force-not-root --force-depends --log=/dev/null "$@"; }
if ! dpkg_root -i "$deb" >"$work/dpkg.log" 2>&1; then
  if grep -q -i "requested operation requires superuser\|permission denied" "$work/dpkg.log"; then
    echo "skipped: dpkg may not install into a scratch root here"; cat "$work/dpkg.log"; exit 77
  fi
  cat "$work/dpkg.log"; exit 1
fi

usr="$root/usr"
test -x "$usr/bin/stuntdrive"
test -f "$usr/share/stuntdrive/streaming-assets/Data.xml"
test -f "$usr/share/stuntdrive/assets/cars/car0.json"
test ! -e "$usr/share/stuntdrive/assets/ads/Data.xml" # the plain configuration never ships
test -f "$usr/share/man/man6/stuntdrive.6"
for size in 16 32 48 64 128 256; do
  test -f "$usr/share/icons/hicolor/${size}x${size}/apps/io.stuntdrive.StuntDrive.png"
done
desktop-file-validate "$usr/share/applications/io.stuntdrive.StuntDrive.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/io.stuntdrive.StuntDrive.metainfo.xml"

# From another working folder, with the developer's fallbacks out of the way.
cd "$work"
unset STUNT_ASSETS_DIR STUNT_STREAMING_ASSETS
version=$("$usr/bin/stuntdrive" --version)
echo "$version"
grep -q "^assets: $usr/share/stuntdrive/assets$" <<<"$version"
"$usr/bin/stuntdrive" --headless --scene MyStuntMobile --level 0 --car 0 --autopilot --seconds 120 \
  --data-dir "$work/data" >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
grep "finish in" "$work/run.log"

dpkg_root -r stuntdrive >/dev/null
left=$( { find "$usr" -type f 2>/dev/null || true; } | head -5)
if [ -n "$left" ]; then
  echo "files left after removal:"; echo "$left"; exit 1
fi
echo "installed, ran and removed cleanly"
