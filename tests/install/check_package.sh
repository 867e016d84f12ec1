#!/usr/bin/env bash
# Builds the Debian package from the release preset, checks it as a
# distribution would (its file list, lintian, the validators on the installed
# files), installs it with apt so that its dependencies resolve, starts the
# program through the installed launcher on the packaged sample data, checks
# that data, then removes and purges the package and checks that none of its
# files is left and that the file type and menu databases forgot it.
#
#   check_package.sh                  builds the package (scripts/package.sh --no-deps)
#   check_package.sh --from BUILD_DIR packages that build (scripts/package.sh
#                                     --no-deps --from BUILD_DIR)
#   check_package.sh DEB_FILE         checks a package built already
#
# Installing needs root: run as root, or with sudo that asks no password.
# Otherwise the check says so and does nothing.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)

app_id=io.github.expcalc.ExpCalc
plan_type=application/x-expcalc-plan

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! sudo -n true 2>/dev/null; then
    echo "SKIP: the package check installs and removes a package; run it as root or with sudo that asks no password"
    exit 0
  fi
  as_root=(sudo -n)
fi
for tool in lintian dpkg-shlibdeps desktop-file-validate appstreamcli xvfb-run; do
  command -v "$tool" >/dev/null || fail "$tool not found; scripts/install-deps.sh installs it"
done

package_status() {
  dpkg-query -W -f='${Status}' expcalc 2>/dev/null || true
}
installed() {
  [ "$(package_status)" = "install ok installed" ]
}
known() {
  case "$(package_status)" in
  "" | *not-installed) return 1 ;;
  *) return 0 ;;
  esac
}
# Never take over, or remove, an expcalc the user installed.
! known || fail "a package expcalc is on this machine already ($(package_status)); remove it first (apt-get purge expcalc)"

start=$(date +%s)
scratch=$(mktemp -d)
ours=0
cleanup() {
  if [ "$ours" = 1 ] && installed; then
    echo "removing the package after a failed check" >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq expcalc >/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

case "${1:-}" in
"") deb=$src/$("$src/scripts/package.sh" --no-deps) ;;
--from)
  [ $# = 2 ] || fail "usage: $0 [--from BUILD_DIR | DEB_FILE]"
  deb=$src/$("$src/scripts/package.sh" --no-deps --from "$2")
  ;;
*) deb=$(realpath "$1") ;;
esac
echo "package: $deb"

# What the package holds, as users get it: everything under /usr, and the
# pieces a desktop needs where Debian's tools look for them.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' >"$scratch/contents"
for file in \
  /usr/bin/expcalc \
  "/usr/share/applications/$app_id.desktop" \
  "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
  "/usr/share/icons/hicolor/128x128/apps/$app_id.png" \
  /usr/share/icons/hicolor/scalable/mimetypes/application-x-expcalc-plan.svg \
  /usr/share/icons/hicolor/128x128/mimetypes/application-x-expcalc-plan.png \
  /usr/share/man/man1/expcalc.1.gz \
  "/usr/share/mime/packages/$app_id.xml" \
  "/usr/share/metainfo/$app_id.metainfo.xml" \
  /usr/share/expcalc/tarnrace.xml \
  /usr/share/expcalc/tarnclass.xml \
  /usr/share/doc/expcalc/copyright \
  /usr/share/doc/expcalc/changelog.gz; do
  grep -qxF "$file" "$scratch/contents" || fail "the package lacks $file"
done
! grep -E '^/usr/local(/|$)|^/(opt|home|root|tmp)/' "$scratch/contents" ||
  fail "the package puts files outside /usr (above)"
# The caches are built on the user's machine by the triggers of the packages
# that own them; a package shipping one would overwrite everybody's.
! grep -E '/(mime\.cache|mimeinfo\.cache|icon-theme\.cache)$|^/usr/share/mime/[^p]' "$scratch/contents" ||
  fail "the package ships a database that dpkg triggers build (above)"
# No maintainer scripts: the triggers do their work.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v -x -e '' -e control -e md5sums \
  >"$scratch/control" || true
[ ! -s "$scratch/control" ] || fail "the package has maintainer scripts: $(cat "$scratch/control")"

echo "== lintian"
status=0
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian" 2>&1 || status=$?
grep -v '^running with root privileges is not recommended' "$scratch/lintian" || true
[ "$status" = 0 ] || fail "lintian reports errors or warnings (above)"
# The binaries are built with Debian's hardening flags: not even an
# information tag about them.
! grep -E '^[EWI]: .*hardening' "$scratch/lintian" || fail "lintian reports a hardening tag (above)"

echo "== install"
ours=1
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  >"$scratch/apt.log" 2>&1 || {
  cat "$scratch/apt.log" >&2
  fail "apt-get install $deb"
}
installed || fail "apt-get installed no package expcalc"
dpkg -L expcalc >"$scratch/files"

desktop=/usr/share/applications/$app_id.desktop
grep -qx 'Exec=/usr/bin/expcalc %f' "$desktop" || fail "$desktop does not run /usr/bin/expcalc"
grep -qx 'Path=/usr/share/expcalc' "$desktop" || fail "$desktop does not start in /usr/share/expcalc"
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] ||
  fail "desktop-file-validate $desktop: $out"
appstreamcli validate --strict --no-net "/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate /usr/share/metainfo/$app_id.metainfo.xml"

# The triggers of shared-mime-info and desktop-file-utils ran: a file
# manager now knows plan files and opens them with the calculator.
grep -qx "50:$plan_type:\*\.expplan" /usr/share/mime/globs2 ||
  fail "the MIME database does not know *.expplan after the install"
grep -q "^$plan_type=.*$app_id\.desktop;" /usr/share/applications/mimeinfo.cache ||
  fail "the launcher index does not list $app_id.desktop for $plan_type"

echo "== start through the launcher"
"$src/tests/install/check_install.sh" launch_entry "$src" "$desktop" "$scratch/home"
checked=$(HOME="$scratch/home" /usr/bin/expcalc --check /usr/share/expcalc) ||
  fail "expcalc --check /usr/share/expcalc: $checked"
[[ "$checked" =~ ^tarnrace\.xml:\ [1-9][0-9]*\ races,\ tarnclass\.xml:\ [1-9][0-9]*\ classes$ ]] ||
  fail "expcalc --check /usr/share/expcalc printed: $checked"
echo "$checked"

echo "== remove and purge"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq expcalc >"$scratch/apt.log" 2>&1 ||
  fail "apt-get remove expcalc: $(cat "$scratch/apt.log")"
# The package has no configuration files, so the removal leaves nothing to
# purge; the purge is there for the day it has some.
"${as_root[@]}" dpkg --purge expcalc >"$scratch/apt.log" 2>&1 ||
  fail "dpkg --purge expcalc: $(cat "$scratch/apt.log")"
! known || fail "dpkg still knows expcalc after the purge: $(package_status)"
ours=0

# Every file of the package is gone; a folder may stay only while another
# package owns it too (/usr/share/man/man1, say).
left=()
while IFS= read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  if [ -d "$path" ] && [ ! -L "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then
    continue
  fi
  left+=("$path")
done <"$scratch/files"
[ ${#left[@]} = 0 ] || fail "left behind after the purge: ${left[*]}"
! grep -q 'expplan' /usr/share/mime/globs2 ||
  fail "the MIME database still knows *.expplan after the purge"
! grep -q "$app_id\.desktop" /usr/share/applications/mimeinfo.cache ||
  fail "the launcher index still lists $app_id.desktop after the purge"

echo "package checked: built, installed, started and removed in $(($(date +%s) - start)) s"
