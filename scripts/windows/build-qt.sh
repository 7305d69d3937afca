#!/usr/bin/env bash
# Cross-builds Qt (qtbase and qtserialport, the host's Qt version) for 64-bit Windows with
# Debian's MinGW-w64, from Debian's own source packages, into a cache outside the repository:
#   ${KEMBRIX_QT_WIN:-~/.cache/kembrix/qt-6.4.2-mingw64}
# A cache that is already complete is reused as it is. The host's Qt tools (moc, rcc, uic)
# do the code generation, so only the target libraries are built.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/windows/env.sh
. "$repo/scripts/windows/env.sh"

if [ -f "$KEMBRIX_QT_WIN/.complete" ]; then
  echo "Cross Qt present: $KEMBRIX_QT_WIN"
  exit 0
fi
kembrix_win_install_packages

work=${KEMBRIX_QT_WIN_WORK:-$HOME/.cache/kembrix/qt-src-$KEMBRIX_QT_VERSION}
mkdir -p "$work"
cd "$work"

# Debian's sources through a private apt configuration: the machine's own sources list stays
# as it is; the deb-src lines use its URIs, suites and signing keys.
if ! ls qt6-base_"$KEMBRIX_QT_VERSION"*.dsc >/dev/null 2>&1 \
   || ! ls qt6-serialport_"$KEMBRIX_QT_VERSION"*.dsc >/dev/null 2>&1; then
  apt_dir=$work/apt
  mkdir -p "$apt_dir/lists/partial"
  sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$apt_dir/src.sources"
  apt_opts=(-o Dir::Etc::SourceList="$apt_dir/src.sources" -o Dir::Etc::SourceParts=/dev/null
            -o Dir::State::Lists="$apt_dir/lists")
  apt-get -o DPkg::Lock::Timeout=600 "${apt_opts[@]}" update -q
  apt-get -o DPkg::Lock::Timeout=600 "${apt_opts[@]}" source --download-only \
    "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)" \
    "qt6-serialport=$(dpkg-query -W -f='${Version}' libqt6serialport6)"
fi
unpack() {  # $1: the tarball's stem; prints the unpacked folder
  local tarball dir
  local tarballs=("$1"_"$KEMBRIX_QT_VERSION"*.orig.tar.*)
  tarball=${tarballs[0]}
  # awk reads the whole listing: a reader that stops early would end tar with SIGPIPE.
  dir=$(tar tf "$tarball" | awk -F/ 'NR == 1 { print $1 }')
  [ -d "$dir" ] || tar xf "$tarball"
  echo "$work/$dir"
}
base_src=$(unpack qt6-base)
serial_src=$(unpack qt6-serialport)

jobs=${KEMBRIX_WIN_JOBS:-8}
cpus=${KEMBRIX_WIN_CPUS:-4-14}
host=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
start=$(date +%s)
rm -rf "$KEMBRIX_QT_WIN" build-base build-serialport
# Bundled third-party libraries, none of the host's; no SQL, D-Bus, Concurrent or Xml (the
# program needs none). wintab.h is missing from the source, hence no tablet events; the
# Windows platform plug-in of this version needs OpenGL, so the default (dynamic) stays.
cmake -S "$base_src" -B build-base -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$KEMBRIX_QT_WIN" "${host[@]}" \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_tabletevent=OFF
taskset -c "$cpus" cmake --build build-base -j"$jobs"
cmake --install build-base
"$KEMBRIX_QT_WIN/bin/qt-cmake" -S "$serial_src" -B build-serialport -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$KEMBRIX_QT_WIN"
taskset -c "$cpus" cmake --build build-serialport -j"$jobs"
cmake --install build-serialport
# Qt's German translations are data, the same for every system: Debian's (qt6-translations-l10n).
mkdir -p "$KEMBRIX_QT_WIN/translations" "$KEMBRIX_QT_WIN/licenses"
cp /usr/share/qt6/translations/qtbase_de.qm "$KEMBRIX_QT_WIN/translations/"
# The licence texts that the package ships with Qt's libraries.
cp "$base_src"/LICENSES/{LGPL-3.0-only,GPL-3.0-only}.txt "$KEMBRIX_QT_WIN/licenses/"
echo "$(( $(date +%s) - start )) s" > "$KEMBRIX_QT_WIN/.complete"
# Only the installed Qt is reused: the build trees and unpacked sources (about 2.3 GB) go, the
# downloaded source packages stay.
rm -rf build-base build-serialport "$base_src" "$serial_src"
echo "Cross Qt built in $(cat "$KEMBRIX_QT_WIN/.complete"): $KEMBRIX_QT_WIN ($(du -sh "$KEMBRIX_QT_WIN" | cut -f1))"
