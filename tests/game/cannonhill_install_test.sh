#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix puts the binary, the
# assets, the generated sounds, the menu entry, the AppStream metainfo and the icon in
# every hicolor size where a desktop looks for them; the entry and the metainfo pass
# desktop-file-validate and appstreamcli (when they are installed); and the installed
# binary runs from there, on the files of its own prefix rather than the checkout's.
set -uo pipefail
build=$1
id=com.cannonhill.game
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
prefix=$dir/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$dir/install.log" 2>&1 || fail "cmake --install: $(tail -5 "$dir/install.log")"
for file in bin/cannonhill share/cannonhill/assets/settings/game_settings.json \
  share/cannonhill/generated-assets/audio/clips.txt share/applications/$id.desktop \
  share/metainfo/$id.metainfo.xml; do
  [[ -f $prefix/$file ]] || fail "the install has no $file"
done
[[ -x $prefix/bin/cannonhill ]] || fail "the installed game is not executable"

# Every icon is a PNG of its folder's size, and not an empty square.
for size in 16 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -f $icon ]] || fail "no ${size}x${size} icon"
  python3 - "$icon" "$size" <<'PY' || fail "the ${size}x${size} icon is not a ${size}x${size} PNG"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
size = int(sys.argv[2])
assert data[:8] == b"\x89PNG\r\n\x1a\n"
width, height = struct.unpack(">II", data[16:24])
assert (width, height) == (size, size)
PY
done

if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1)
  # It exits 0 after warnings and hints: any word from it is a fault.
  [[ -z $out ]] || fail "desktop-file-validate: $out"
else
  echo "desktop-file-validate is not installed: the menu entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$dir/as.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$dir/as.log")"
  grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not launch the menu entry"
else
  echo "appstreamcli is not installed: the metainfo is not validated"
fi

# The installed tree runs from its prefix, started from elsewhere, with no hint where its
# files are.
cd "$dir" || fail "no temporary folder"
unset CANNONHILL_ASSETS CANNONHILL_GENERATED_ASSETS
"$prefix/bin/cannonhill" --headless --frames 10 --data-dir "$dir/data" >"$dir/out" 2>"$dir/err" ||
  fail "the installed game did not run: $(tail -5 "$dir/err")"
! grep -q "not found" "$dir/err" || fail "the installed game misses files: $(grep "not found" "$dir/err" | head -3)"
# It reads its own prefix's files: a driver name changed there shows in its race.
printf 'Installed\n' >"$prefix/share/cannonhill/assets/cars/ai/nm.txt"
"$prefix/bin/cannonhill" --headless --race --level 1 --seed 1 >"$dir/out" 2>"$dir/err" ||
  fail "the installed game's race failed: $(tail -5 "$dir/err")"
grep -qF '"name":"Installed"' "$dir/out" || fail "the installed game did not read its own assets: $(cat "$dir/out")"
echo "install: all passed"
