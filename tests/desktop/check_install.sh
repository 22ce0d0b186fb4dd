#!/usr/bin/env bash
# `cmake --install` of the build into an empty prefix: the program, its modules, its desktop
# entry, icons and metadata land where a desktop looks, and the installed program tells its version.
# Usage: check_install.sh BUILD_DIR WORK_DIR VERSION
set -euo pipefail
build=$1 work=$2 version=$3
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
cd "$work/prefix"
find . -type f | sort >"$work/files"
cat "$work/files"

expected=(
  ./bin/tallimo
  ./lib/tallimo/libtallimo_charts.so
  ./lib/tallimo/libtallimo_pdf.so
  ./share/applications/fi.orvanta.Tallimo.desktop
  ./share/metainfo/fi.orvanta.Tallimo.metainfo.xml
  ./share/icons/hicolor/scalable/apps/fi.orvanta.Tallimo.svg
)
for size in 16 24 32 48 64 128 256; do expected+=("./share/icons/hicolor/${size}x${size}/apps/fi.orvanta.Tallimo.png"); done
for f in "${expected[@]}"; do grep -qxF "$f" "$work/files" || fail "$f not installed"; done
[ "$(wc -l <"$work/files")" -eq "${#expected[@]}" ] || fail "files besides the expected ones were installed"
grep -q demo "$work/files" && fail "the demo service was installed"

# Each painted size is a PNG of its own size, and not an empty square.
for size in 16 48 256; do
  png=share/icons/hicolor/${size}x${size}/apps/fi.orvanta.Tallimo.png
  file "$png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "$png: $(file -b "$png")"
  [ "$(stat -c %s "$png")" -gt 200 ] || fail "$png is nearly empty"
done
grep -q "<svg " share/icons/hicolor/scalable/apps/fi.orvanta.Tallimo.svg || fail "the scalable icon is no SVG"

# The program looks for its modules in ../lib/tallimo from its own folder; each module exports the
# one function the program asks of it.
strings bin/tallimo | grep -xF ../lib/tallimo >/dev/null || fail "the program does not look for modules in ../lib/tallimo"
nm -D --defined-only lib/tallimo/libtallimo_pdf.so | grep -w TallimoNewPdfPages >/dev/null || fail "the PDF module lacks TallimoNewPdfPages"
nm -D --defined-only lib/tallimo/libtallimo_charts.so | grep -w TallimoCharts >/dev/null || fail "the chart module lacks TallimoCharts"

out=$(./bin/tallimo --version) || fail "tallimo --version failed"
[ "$out" = "Tallimo $version" ] || fail "tallimo --version printed '$out', not 'Tallimo $version'"
echo "installed: ${#expected[@]} files; $out"
