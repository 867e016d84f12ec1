#!/usr/bin/env bash
# Installs the calculator into a scratch tree and checks what lands there.
#
#   check_install.sh install CMAKE BUILD_DIR TREE
#   check_install.sh contents|desktop_entry|file_type|metainfo|manual|launch SOURCE_DIR TREE
#   check_install.sh release_preset CMAKE SOURCE_DIR SCRATCH_DIR
#   check_install.sh launch_entry SOURCE_DIR DESKTOP_FILE SCRATCH_HOME
#
# "install" fills TREE twice: as the README says, with --strip and
# --prefix "TREE/pre fix" (a space, to catch unquoted paths), and staged with
# DESTDIR=TREE/stage under a prefix that does not exist on this machine, as a
# distribution package build does.
set -euo pipefail

app_id=io.github.expcalc.ExpCalc
staged_prefix=/opt/expcalc-staged-install-check
plan_type=application/x-expcalc-plan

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

# The arguments of a launcher's Exec= value, one a line, unescaped as a
# desktop does it: first the escapes of every string value (\\ \s \n \t \r),
# then the double quotes, inside which a backslash escapes the next character.
exec_arguments() {
  local value=$1 text="" arg="" c i quoted=0 started=0
  for ((i = 0; i < ${#value}; i++)); do
    c=${value:i:1}
    if [ "$c" = '\' ]; then
      i=$((i + 1))
      c=${value:i:1}
      case "$c" in
      s) c=' ' ;;
      n) c=$'\n' ;;
      t) c=$'\t' ;;
      r) c=$'\r' ;;
      '\') ;;
      *) fail "unknown escape \\$c in Exec=$value" ;;
      esac
    fi
    text+=$c
  done
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    if [ "$quoted" = 1 ]; then
      case "$c" in
      '"') quoted=0 ;;
      '\') i=$((i + 1)) && arg+=${text:i:1} ;;
      *) arg+=$c ;;
      esac
    else
      case "$c" in
      ' ')
        [ "$started" = 0 ] || printf '%s\n' "$arg"
        arg="" started=0
        ;;
      '"') quoted=1 started=1 ;;
      *) arg+=$c started=1 ;;
      esac
    fi
  done
  [ "$quoted" = 0 ] || fail "unclosed quote in Exec=$value"
  [ "$started" = 0 ] || printf '%s\n' "$arg"
}

# Checks that a launcher runs PROGRAM (by its absolute path: a menu
# session's PATH may lack its folder) with the file opened as %f.
check_exec() {
  local desktop=$1 program=$2 exec args
  exec=$(desktop_value "$desktop" Exec)
  args=$(exec_arguments "$exec")
  [ "$args" = "$program"$'\n%f' ] ||
    fail "$desktop: Exec=$exec does not run $program with %f"
}

# The command a menu launch of DESKTOP runs, into the array "command".
entry_command() {
  local exec args arg
  exec=$(desktop_value "$1" Exec)
  args=$(exec_arguments "$exec")
  command=()
  while IFS= read -r arg; do
    case "$arg" in
    %f) ;; # a launch from the menu passes no file
    *) command+=("${arg//%%/%}") ;;
    esac
  done <<<"$args"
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
  # The data folders of the scratch prefix count as searched, as ~/.local/share
  # is, so that the file type database is updated without a note that it is not.
  XDG_DATA_DIRS="$tree/pre fix/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" \
    "$cmake" --install "$build" --prefix "$tree/pre fix" --strip >/dev/null
  DESTDIR="$tree/stage" "$cmake" --install "$build" --prefix "$staged_prefix" >/dev/null
  ;;

contents)
  src=$1 tree=$2
  prefix="$tree/pre fix"
  share="$prefix/share"

  [ -f "$prefix/bin/expcalc" ] && [ -x "$prefix/bin/expcalc" ] ||
    fail "no executable $prefix/bin/expcalc"
  ! readelf -S -W "$prefix/bin/expcalc" | grep -q -e '\.debug_' -e '\.symtab' ||
    fail "--strip left debug information or symbols in $prefix/bin/expcalc"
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
  check_exec "$desktop" "$prefix/bin/expcalc"
  [ "$(desktop_value "$desktop" Icon)" = "$app_id" ] || fail "Icon= is not $app_id"
  [ "$(desktop_value "$desktop" MimeType)" = "$plan_type;" ] ||
    fail "MimeType= is not $plan_type;"
  [ -f "$share/man/man1/expcalc.1" ] || fail "no manual page"

  # The comparison window's module under the library folder, where the
  # program looks for it; the program itself starts without Qt Charts.
  module=$(find "$prefix" -path '*/lib*/expcalc/modules/expcalc-compare.so' | head -n 1)
  [ -n "$module" ] || fail "no comparison module under $prefix/lib*/expcalc/"
  ! readelf -d "$prefix/bin/expcalc" | grep -q 'libQt6Charts' ||
    fail "$prefix/bin/expcalc links Qt Charts; only the comparison module may"
  # The print module beside it; the program starts without Qt's print support.
  [ -f "$(dirname "$module")/expcalc-print.so" ] || fail "no print module beside $module"
  ! readelf -d "$prefix/bin/expcalc" | grep -q 'libQt6PrintSupport' ||
    fail "$prefix/bin/expcalc links Qt's print support; only the print module may"

  # Staged: every file under DESTDIR, the launcher naming the final location.
  staged="$tree/stage$staged_prefix"
  [ -x "$staged/bin/expcalc" ] || fail "nothing staged under DESTDIR"
  [ ! -e "$staged_prefix" ] || fail "a DESTDIR install wrote to $staged_prefix"
  desktop="$staged/share/applications/$app_id.desktop"
  path=$(desktop_value "$desktop" Path)
  [ "$path" = "$staged_prefix/share/expcalc" ] ||
    fail "staged Path=$path, expected $staged_prefix/share/expcalc"
  check_exec "$desktop" "$staged_prefix/bin/expcalc"
  # The package manager builds the caches on the target machine.
  [ ! -e "$staged/share/mime/mime.cache" ] || fail "a DESTDIR install built the MIME cache"
  ;;

desktop_entry)
  need_tool desktop-file-validate desktop-file-utils
  tree=$2
  validate_quietly desktop-file-validate "$tree/pre fix/share/applications/$app_id.desktop"
  ;;

file_type)
  need_tool update-mime-database shared-mime-info
  need_tool update-desktop-database desktop-file-utils
  tree=$2
  share="$tree/pre fix/share"
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT

  # The tool reports a faulty package file but exits 0 all the same.
  mkdir -p "$scratch/mime/packages"
  cp "$share/mime/packages/$app_id.xml" "$scratch/mime/packages/"
  XDG_DATA_DIRS="$scratch" validate_quietly update-mime-database "$scratch/mime"
  grep -qx "50:$plan_type:\*\.expplan" "$scratch/mime/globs2" ||
    fail "*.expplan is not a glob of $plan_type"
  grep -qx "$plan_type application/json" "$scratch/mime/subclasses" ||
    fail "$plan_type is not a kind of application/json"
  # Its icon, by a name the install provides.
  grep -qx "$plan_type:application-x-expcalc-plan" "$scratch/mime/icons" ||
    fail "$plan_type names no icon"
  [ -f "$share/icons/hicolor/scalable/mimetypes/application-x-expcalc-plan.svg" ] &&
    [ -f "$share/icons/hicolor/128x128/mimetypes/application-x-expcalc-plan.png" ] ||
    fail "the icon of plan files is not installed"

  # What a file manager reads on a double click, built by the install: the
  # file type of *.expplan, and the launcher that opens it.
  grep -qx "50:$plan_type:\*\.expplan" "$share/mime/globs2" ||
    fail "the install did not update the MIME database of the prefix"
  grep -qx "$plan_type=$app_id.desktop;" "$share/applications/mimeinfo.cache" ||
    fail "the install did not list the launcher for $plan_type"
  ;;

metainfo)
  need_tool appstreamcli appstream
  tree=$2
  prefix="$tree/pre fix"
  metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
  grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
  # With and without --no-net: the metainfo names no web address, so the
  # network checks have nothing to fetch and pass offline too.
  for net in --no-net ""; do
    appstreamcli validate --strict $net "$metainfo" >&2 ||
      fail "appstreamcli validate --strict $net"
    # The tree check also matches the metainfo with the installed launcher.
    appstreamcli validate-tree $net "$prefix" >&2 || fail "appstreamcli validate-tree $net"
  done
  ;;

manual)
  need_tool man man-db
  need_tool groff groff-base
  tree=$2
  page="$tree/pre fix/share/man/man1/expcalc.1"
  validate_quietly groff -ww -man -z "$page"
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$tree/man.log")
  [ ! -s "$tree/man.log" ] || fail "man -l: $(cat "$tree/man.log")"
  for form in 'expcalc --check [DATA_FOLDER]' 'expcalc --chart RACE CLASS [DATA_FOLDER]'; do
    grep -qF "$form" <<<"$rendered" || fail "the manual page lacks: $form"
  done
  ;;

launch)
  src=$1 tree=$2
  prefix="$tree/pre fix"
  desktop="$prefix/share/applications/$app_id.desktop"
  path=$(desktop_value "$desktop" Path)
  entry_command "$desktop"

  # A desktop session of a ~/.local install: its data folder is
  # XDG_DATA_HOME, and no folder on PATH holds an expcalc.
  launch_path=""
  IFS=: read -ra dirs <<<"$PATH"
  for dir in "${dirs[@]}"; do
    [ -x "$dir/expcalc" ] || launch_path+=${launch_path:+:}$dir
  done
  rm -rf "$tree/home"
  mkdir -p "$tree/home"
  PATH=$launch_path HOME="$tree/home" XDG_DATA_HOME="$prefix/share" \
    XDG_CONFIG_HOME="$tree/home/.config" \
    "$src/tests/smoke/smoke_xvfb.sh" --in "$path" "${command[@]}"
  ;;

launch_entry)
  # An installed launcher (the package's), as a menu launch runs it, with a
  # home of its own so that no settings of the user running the check change.
  src=$1 desktop=$2 home=$3
  path=$(desktop_value "$desktop" Path)
  entry_command "$desktop"
  rm -rf "$home"
  mkdir -p "$home"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    "$src/tests/smoke/smoke_xvfb.sh" --in "$path" "${command[@]}"
  ;;

release_preset)
  # Configuring for an install must not need the test or benchmark libraries.
  cmake=$1 src=$2 scratch=$3
  rm -rf "$scratch"
  "$cmake" -S "$src" --preset release -B "$scratch" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null ||
    fail "the release preset does not configure without GoogleTest and Google Benchmark"
  rm -rf "$scratch"
  ;;

*)
  fail "unknown step $step"
  ;;
esac
