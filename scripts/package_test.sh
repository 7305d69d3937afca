#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get as a technician's machine gets it, runs the
# *installed* programs on the installed demo (version, help, tree, the bash completion, a receive,
# a compare and a workbook export from the installed simulator, the window program starting), validates the desktop entry, the metainfo
# and the manual pages, checks the package with lintian (no error, no warning), then removes the
# package and checks that nothing of it is left in /usr. The programs are built with Debian's
# hardening flags (dpkg-buildflags), as a Debian package's are.
#
# It installs into the system: run it as root on a machine you may change (CI does). Packages
# that apt adds for the installation (the Qt translations, say) are removed again.
#
#     bash scripts/package_test.sh [BUILD_DIR]      # default: build-package/
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
demo=/usr/share/kembrix/examples/demo
work=$(mktemp -d)
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config  # the programs see no one's settings
mkdir -p "$XDG_CONFIG_HOME"

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# Another apt may hold the dpkg lock for a while (an unattended upgrade): wait for it.
apt_get() { DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 -q -y "$@"; }
installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)" = "install ok installed" ]; }
fail() { echo "package_test: FAILED: $*" >&2; exit 1; }
step() { echo "package_test: $*"; }

if installed kembrix; then
  fail "a kembrix package is installed already; remove it first (apt-get remove kembrix)"
fi
for p in kembrix kembrix-cli kembrix-sim; do
  [ ! -e "/usr/bin/$p" ] || fail "/usr/bin/$p exists outside the package"
done

step "building the package in $build/"
# Debian's flags for a package build: fortified functions, stack protector, read-only
# relocations bound at start (bindnow), position-independent programs.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$cflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DKEMBRIX_BUILD_TESTS=OFF -DKEMBRIX_BUILD_BENCH=OFF -DKEMBRIX_BUILD_FUZZ=OFF -DKEMBRIX_SANITIZE=OFF >/dev/null
cmake --build "$build" -j"${KEMBRIX_JOBS:-$(nproc)}"
rm -f "$build"/kembrix_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/kembrix_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single kembrix_*.deb"
version=$(dpkg-deb -f "${debs[0]}" Version)
upstream=${version%-*}  # what the programs call their version: without the Debian revision
depends=$(dpkg-deb -f "${debs[0]}" Depends)
step "package ${debs[0]##*/}: Depends: $depends"
case "$version" in *-[0-9]*) ;; *) fail "the version $version has no Debian revision" ;; esac
case "$depends" in *libqt6widgets6*) ;; *) fail "Depends lacks the Qt libraries: $depends" ;; esac
case "$depends" in *qt6-translations-l10n*) ;; *) fail "Depends lacks Qt's translations: $depends" ;; esac
case "$depends" in *libxlsxwriter*) ;; *) fail "Depends lacks libxlsxwriter (export --xlsx): $depends" ;; esac
case "$depends" in *-dev*) fail "Depends names a development package: $depends" ;; esac

step "checking the package with lintian"
lintian_log=$work/lintian.log
lintian --fail-on error,warning --display-info "${debs[0]}" >"$lintian_log" 2>&1 || {
  cat "$lintian_log"
  fail "lintian found errors or warnings"
}
[ ! -s "$lintian_log" ] || sed 's/^/    /' "$lintian_log"

before=$work/packages-before
dpkg-query -W -f='${Package}\n' | sort >"$before"
sim=
cleanup() {
  [ -z "$sim" ] || kill "$sim" 2>/dev/null || true
  if installed kembrix; then
    apt_get purge kembrix >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

step "installing with apt-get"
(cd "$build" && apt_get install ./kembrix_*.deb >"$work/apt-install.log") || { cat "$work/apt-install.log"; fail "apt-get install"; }
added=$(dpkg-query -W -f='${Package}\n' | sort | comm -13 "$before" - | grep -vx kembrix || true)
files=$(dpkg -L kembrix)

step "running the installed programs"
for p in kembrix kembrix-cli kembrix-sim; do
  [ "$(command -v $p)" = "/usr/bin/$p" ] || fail "$p is not found as /usr/bin/$p"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "/usr/bin/$p" --version) || fail "$p --version"
  [ "$out" = "$p (KEMBRIX) Version $upstream" ] || fail "$p --version says '$out', the package is $version"
  # Captured first: a match that ends a pipe early would end the program with SIGPIPE.
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "/usr/bin/$p" --help) || fail "$p --help"
  case "$help" in *--ini*) ;; *) fail "$p --help lists no options: $help" ;; esac
done

help=$(/usr/bin/kembrix-cli help receive) || fail "kembrix-cli help receive"
[[ "$help" == "Aufruf: kembrix-cli [OPTIONEN] receive OUT"* ]] || fail "kembrix-cli help receive: $help"
# The installed completion proposes the installed demo's versions.
completion=/usr/share/bash-completion/completions/kembrix-cli
[ -f "$completion" ] || fail "no bash completion in $completion"
proposed=$(bash -c 'source "$1"; COMP_WORDS=(kembrix-cli --ini "$2" --version ""); COMP_CWORD=4; _kembrix_cli
  printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$demo/VF.INI") || fail "the bash completion failed"
grep -qx 'HZR-012.3' <<<"$proposed" || fail "the bash completion proposes no version: $proposed"

tree=$(/usr/bin/kembrix-cli --ini "$demo/VF.INI" show) || fail "kembrix-cli show on the demo"
[[ "${tree%%$'\n'*}" == "Anlage "* ]] || fail "kembrix-cli show on the demo: $(head -n3 <<<"$tree")"
[ "$(wc -l <<<"$tree")" -gt 100 ] || fail "kembrix-cli show printed only $(wc -l <<<"$tree") lines"

# With nothing stored, the installed programs find the installed demo by themselves.
versions=$(/usr/bin/kembrix-cli versions) || fail "kembrix-cli versions without --ini"
grep -qx 'HZR-012.3' <<<"$versions" || fail "kembrix-cli versions without --ini: $versions"

/usr/bin/kembrix-sim --ini "$demo/VF.INI" --link "$work/tty" >"$work/sim.out" 2>"$work/sim.err" &
sim=$!
for _ in $(seq 200); do [ -s "$work/sim.out" ] && break; sleep 0.05; done
[ "$(head -n1 "$work/sim.out")" = "$work/tty" ] || fail "kembrix-sim did not start: $(cat "$work/sim.err")"
/usr/bin/kembrix-cli --ini "$demo/VF.INI" --device "$work/tty" receive "$work/set.lpf" >"$work/receive.log" \
  || fail "receive from the installed simulator: $(tail -n3 "$work/receive.log")"
grep -qx 'Empfangen beendet' "$work/receive.log" || fail "receive did not end: $(tail -n3 "$work/receive.log")"
size=$(stat -c %s "$work/set.lpf")
[ "$size" -gt 0 ] && [ $((size % 62)) -eq 0 ] || fail "the received file has $size bytes"
/usr/bin/kembrix-cli --ini "$demo/VF.INI" --device "$work/tty" compare "$work/set.lpf" >"$work/compare.log" \
  || fail "compare with the installed simulator: $(tail -n3 "$work/compare.log")"
# The workbook export runs on the library the package depends on.
/usr/bin/kembrix-cli --ini "$demo/VF.INI" export "$work/set.lpf" --xlsx "$work/set.xlsx" \
  || fail "kembrix-cli export --xlsx"
[ "$(head -c 2 "$work/set.xlsx")" = PK ] || fail "export --xlsx wrote no workbook"
kill -TERM "$sim"
wait "$sim" || fail "kembrix-sim ended with status $?"
sim=

# The window program starts on the installed Qt platform plugins and keeps running.
QT_QPA_PLATFORM=offscreen /usr/bin/kembrix --settings "$work/settings.ini" --ini "$demo/VF.INI" \
  --device "$work/no-such-tty" >"$work/gui.log" 2>&1 &
gui=$!
sleep 3
kill -0 "$gui" 2>/dev/null || fail "kembrix ended at start: $(cat "$work/gui.log")"
kill -TERM "$gui"
wait "$gui" 2>/dev/null || true

step "checking the desktop entry, the file type, the metainfo and the manual pages"
desktop-file-validate /usr/share/applications/kembrix.desktop
grep -qx 'Exec=kembrix %f' /usr/share/applications/kembrix.desktop || fail "desktop entry: Exec"
[ -f /usr/share/icons/hicolor/scalable/apps/kembrix.svg ] || fail "no icon in the hicolor theme"
appstreamcli validate --no-net /usr/share/metainfo/*kembrix*.metainfo.xml
grep -q 'application/x-kembrix-lpf:\*\.lpf' /usr/share/mime/globs2 || fail "the *.lpf file type is not registered"
for p in kembrix kembrix-cli kembrix-sim; do
  page=$(man -w "$p") || fail "man -w $p"
  case "$page" in /usr/share/man/man1/$p.1*) ;; *) fail "man -w $p gives $page" ;; esac
done
page=$(MANWIDTH=80 man -P cat kembrix-cli 2>/dev/null) || fail "man kembrix-cli"
case "$page" in *"receive OUT"*) ;; *) fail "man kembrix-cli does not show its commands" ;; esac
for doc in copyright changelog.gz changelog.Debian.gz; do
  [ -s "/usr/share/doc/kembrix/$doc" ] || fail "/usr/share/doc/kembrix/$doc is missing"
done

step "removing the package"
apt_get purge kembrix >"$work/apt-remove.log" || { cat "$work/apt-remove.log"; fail "apt-get purge"; }
if [ -n "$added" ]; then
  # Only what the installation brought in and apt counts as automatically installed.
  auto=$(apt-mark showauto $added 2>/dev/null || true)
  [ -z "$auto" ] || apt_get purge $auto >/dev/null
fi
left=$(while read -r f; do [ -d "$f" ] || [ ! -e "$f" ] || echo "$f"; done <<<"$files")
[ -z "$left" ] || fail "left in /usr after the removal: $left"
stray=$(find /usr -xdev -iname '*kembrix*' 2>/dev/null || true)
[ -z "$stray" ] || fail "left in /usr after the removal: $stray"
! man -w kembrix-cli >/dev/null 2>&1 || fail "man kembrix-cli still finds a page"
step "passed: built, installed, ran and removed kembrix $version"
