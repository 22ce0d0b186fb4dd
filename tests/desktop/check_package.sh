#!/usr/bin/env bash
# Packages the existing build with CPack (nothing is built again) and reads the Debian package back:
# its fields, its computed dependencies and its contents.
# Usage: check_package.sh BUILD_DIR WORK_DIR VERSION
set -euo pipefail
build=$1 work=$2 version=$3
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/*.deb)
[ "$(echo "$deb" | wc -l)" -eq 1 ] || fail "expected one package, found: $deb"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

info=$(dpkg-deb --info "$deb")
echo "$info"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tallimo ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture '$(field Architecture)'"
field Maintainer | grep -qE '^.+ <.+@.+>$' || fail "Maintainer '$(field Maintainer)'"
# Read whole before it is looked at: a reader that stops early would fail the writer under pipefail.
description=$(field Description)
[[ ${description%%$'\n'*} == *"Orvanta Tallimo"* ]] || fail "Description '$description'"
field Section | grep -qx admin || fail "Section '$(field Section)'"
# Computed from the linked libraries of the program and its modules: the Qt widgets, charts and PDF
# view, pugixml and the C++ runtime appear with versions, which nobody writes by hand here; curl,
# opened on the first request, is named in the package settings with the oldest version it needs.
depends=$(field Depends)
for lib in libqt6widgets6 libqt6charts6 libqt6pdfwidgets6 libcurl4 libpugixml1v5 libstdc++6 libc6; do
  pattern=${lib//+/\\+}
  echo "$depends" | grep -qE "(^|, )$pattern(:[a-z0-9]+)? \(>= [^)]+\)" || fail "Depends lacks $lib with a version: $depends"
done
echo "$depends" | grep -q qt6-qpa-plugins || fail "Depends lacks the platform plugins: $depends"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for f in ./usr/bin/tallimo ./usr/lib/tallimo/libtallimo_pdf.so ./usr/lib/tallimo/libtallimo_charts.so ./usr/share/applications/fi.orvanta.Tallimo.desktop \
         ./usr/share/metainfo/fi.orvanta.Tallimo.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/fi.orvanta.Tallimo.svg \
         ./usr/share/icons/hicolor/48x48/apps/fi.orvanta.Tallimo.png; do
  echo "$contents" | grep -qxF "$f" || fail "$f not in the package"
done
echo "$contents" | grep -qi demo && fail "the demo service is in the package"
echo "$contents" | grep -q test_ && fail "a test program is in the package"

# The packaged program is stripped, and runs.
dpkg-deb -x "$deb" "$work/root"
file "$work/root/usr/bin/tallimo" | grep -q ", stripped" || fail "the packaged program is not stripped"
for module in pdf charts; do
  file "$work/root/usr/lib/tallimo/libtallimo_$module.so" | grep -q ", stripped" || fail "the packaged $module module is not stripped"
done
out=$("$work/root/usr/bin/tallimo" --version) && [ "$out" = "Tallimo $version" ] || fail "packaged --version: '$out'"
echo "contents:"
dpkg-deb --contents "$deb"
