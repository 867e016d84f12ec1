#!/usr/bin/env bash
# Installs the calculator into a scratch tree and checks what lands there.
#
#   check_install.sh install CMAKE BUILD_DIR TREE
#   check_install.sh contents|desktop_entry|metainfo SOURCE_DIR TREE
#
# "install" fills TREE twice: with --prefix "TREE/pre fix" (a space, to catch
# unquoted paths), and staged with DESTDIR=TREE/stage under a prefix that
# does not exist on this machine, as a distribution package build does.
set -euo pipefail

app_id=io.github.expcalc.ExpCalc
staged_prefix=/opt/expcalc-staged-install-check

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The value of KEY in a desktop entry; fails unless it appears exactly once.
desktop_value() {
  local file=$1 key=$2 lines
  lines=$(grep -c "^$key=" "$file" || true)
  [ "$lines" = 1 ] || fail "$file has $lines '$key=' lines, expected 1"
  sed -n "s/^$key=//p" "$file"
}

# Width and height of a PNG, from its IHDR chunk (bytes 16..23, big-endian).
png_size() {
  local file=$1
  [ "$(od -An -tx1 -N8 "$file" | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "$file is not a PNG"
  echo "$(od -An -tu4 --endian=big -j16 -N4 "$file" | tr -d ' ')x$(od -An -tu4 --endian=big -j20 -N4 "$file" | tr -d ' ')"
}

need_tool() {
  command -v "$1" >/dev/null ||
    fail "$1 not found; scripts/install-deps.sh installs it (package $2)"
}

# Runs a validator; any message at all, not only a failed exit, fails the check.
validate_quietly() {
  local out rc=0
  out=$("$@" 2>&1) || rc=$?
  if [ "$rc" != 0 ] || [ -n "$out" ]; then
    echo "$out" >&2
    fail "$* (exit $rc)"
  fi
}

step=$1
shift
case "$step" in
install)
  cmake=$1 build=$2 tree=$3
  rm -rf "$tree"
  mkdir -p "$tree"
  "$cmake" --install "$build" --prefix "$tree/pre fix" >/dev/null
  DESTDIR="$tree/stage" "$cmake" --install "$build" --prefix "$staged_prefix" >/dev/null
  ;;

contents)
  src=$1 tree=$2
  prefix="$tree/pre fix"
  share="$prefix/share"

  [ -f "$prefix/bin/expcalc" ] && [ -x "$prefix/bin/expcalc" ] ||
    fail "no executable $prefix/bin/expcalc"
  for f in tarnrace.xml tarnclass.xml; do
    cmp "$src/examples/$f" "$share/expcalc/$f" ||
      fail "installed $f differs from examples/$f"
  done

  grep -q '<svg' "$share/icons/hicolor/scalable/apps/$app_id.svg" ||
    fail "no scalable icon"
  size=$(png_size "$share/icons/hicolor/128x128/apps/$app_id.png")
  [ "$size" = 128x128 ] || fail "the icon in 128x128/ is $size"

  # A menu launch starts the program in Path=, where it must find both files.
  desktop="$share/applications/$app_id.desktop"
  [ -f "$desktop" ] || fail "no launcher $desktop"
  path=$(desktop_value "$desktop" Path)
  [ "$path" = "$share/expcalc" ] || fail "Path=$path, expected $share/expcalc"
  [ -f "$path/tarnrace.xml" ] && [ -f "$path/tarnclass.xml" ] ||
    fail "Path=$path does not hold tarnrace.xml and tarnclass.xml"
  [ "$(desktop_value "$desktop" Exec)" = expcalc ] || fail "Exec= is not expcalc"
  [ "$(desktop_value "$desktop" Icon)" = "$app_id" ] || fail "Icon= is not $app_id"

  # Staged: every file under DESTDIR, the launcher naming the final location.
  staged="$tree/stage$staged_prefix"
  [ -x "$staged/bin/expcalc" ] || fail "nothing staged under DESTDIR"
  [ ! -e "$staged_prefix" ] || fail "a DESTDIR install wrote to $staged_prefix"
  path=$(desktop_value "$staged/share/applications/$app_id.desktop" Path)
  [ "$path" = "$staged_prefix/share/expcalc" ] ||
    fail "staged Path=$path, expected $staged_prefix/share/expcalc"
  ;;

desktop_entry)
  need_tool desktop-file-validate desktop-file-utils
  tree=$2
  validate_quietly desktop-file-validate "$tree/pre fix/share/applications/$app_id.desktop"
  ;;

metainfo)
  need_tool appstreamcli appstream
  tree=$2
  prefix="$tree/pre fix"
  metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
  grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
  appstreamcli validate --no-net "$metainfo" >&2 || fail "appstreamcli validate"
  # The tree check also matches the metainfo with the installed launcher.
  appstreamcli validate-tree --no-net "$prefix" >&2 || fail "appstreamcli validate-tree"
  ;;

*)
  fail "unknown step $step"
  ;;
esac
