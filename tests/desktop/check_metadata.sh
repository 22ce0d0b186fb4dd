#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass their validators and carry what a menu and a
# software centre show. Usage: check_metadata.sh DESKTOP_FILE METAINFO_FILE VERSION
set -euo pipefail
desktop=$1 metainfo=$2 version=$3
fail() { echo "FAIL: $*"; exit 1; }

desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"

key() { grep -E "^$1=" "$desktop" | head -1 | cut -d= -f2-; }
[ "$(key Name)" = "Orvanta Tallimo" ] || fail "Name is '$(key Name)'"
[ "$(key Exec)" = "tallimo" ] || fail "Exec is '$(key Exec)'"
[ "$(key Icon)" = "fi.orvanta.Tallimo" ] || fail "Icon is '$(key Icon)'"
[ "$(key Type)" = "Application" ] || fail "Type is '$(key Type)'"
key Comment | grep -q "hallintakonsoli" || fail "the comment is not the Finnish one: '$(key Comment)'"
key Categories | grep -q "System;" || fail "Categories lack System: '$(key Categories)'"

grep -q "<id>fi.orvanta.Tallimo</id>" "$metainfo" || fail "metainfo id"
grep -q '<launchable type="desktop-id">fi.orvanta.Tallimo.desktop</launchable>' "$metainfo" || fail "launchable"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\"" "$metainfo" \
  || fail "no release $version with a date"
grep -q "<screenshot type=\"default\">" "$metainfo" || fail "no screenshot"
grep -q "<summary>" "$metainfo" && grep -q "<description>" "$metainfo" || fail "summary or description missing"
echo "desktop entry and metainfo valid, release $version"
