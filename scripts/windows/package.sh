#!/usr/bin/env bash
# Lays out the Windows programs as windeployqt would (which does not run here), beside the Qt
# DLLs and plug-ins they load, the MinGW runtime, the demo, Qt's German translations and the
# licence texts, and packs them as build-windows/kembrix-<version>-win64.zip and, with NSIS,
# the installer build-windows/kembrix-<version>-setup.exe.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/windows/env.sh
. "$repo/scripts/windows/env.sh"
build=${KEMBRIX_WIN_BUILD:-$repo/build-windows}
version=$(sed -n 's/^project(KEMBRIX VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
name=kembrix-$version-win64
dist=$build/dist/$name
rm -rf "$build/dist"
mkdir -p "$dist"/{platforms,styles,imageformats,translations,licenses,examples}

cp "$build"/bin/{kembrix,kembrix-cli,kembrix-sim}.exe "$dist/"
qt=$KEMBRIX_QT_WIN
cp "$qt"/bin/Qt6{Core,Gui,Widgets,PrintSupport,SerialPort}.dll "$dist/"
cp "${KEMBRIX_MINGW_DLLS[@]}" "$dist/"
# qwindows for the windows; qoffscreen lets "kembrix-cli print --pdf" run without a desktop
# (a service, a scheduled task); the Vista style is what Windows programs look like.
cp "$qt"/plugins/platforms/{qwindows,qoffscreen}.dll "$dist/platforms/"
cp "$qt"/plugins/styles/qwindowsvistastyle.dll "$dist/styles/"
cp "$qt"/plugins/imageformats/qico.dll "$dist/imageformats/"
cp /usr/share/qt6/translations/qtbase_de.qm "$dist/translations/"
# Qt takes its paths from here (the DLLs are no longer in a Qt installation's bin folder).
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' > "$dist/qt.conf"
cp -r "$repo/examples/demo" "$dist/examples/"
cp "$qt/licenses/LGPL-3.0-only.txt" "$dist/licenses/Qt-LGPL-3.0.txt"
cp "$qt/licenses/GPL-3.0-only.txt" "$dist/licenses/Qt-GPL-3.0.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$dist/licenses/MinGW-GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$dist/licenses/MinGW-w64-winpthreads.txt"
x86_64-w64-mingw32-strip "$dist"/*.exe "$dist"/*.dll "$dist"/*/*.dll

rm -f "$build/$name.zip" "$build/kembrix-$version-setup.exe"
(cd "$build/dist" && zip -qr9 "$build/$name.zip" "$name")
makensis -V2 -DVERSION="$version" -DDIST="$dist" -DOUTFILE="$build/kembrix-$version-setup.exe" \
  "$repo/packaging/windows/kembrix.nsi"
ls -l "$build/$name.zip" "$build/kembrix-$version-setup.exe" | awk '{print $5, $9}'
