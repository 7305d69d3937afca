#!/usr/bin/env bash
# Cross-builds KEMBRIX for 64-bit Windows into build-windows/ (programs and tests), against the
# cross Qt of scripts/windows/build-qt.sh and a GoogleTest cross-built from Debian's own
# source (/usr/src/googletest of the googletest package) with the same toolchain.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/windows/env.sh
. "$repo/scripts/windows/env.sh"
build=${KEMBRIX_WIN_BUILD:-$repo/build-windows}
jobs=${KEMBRIX_WIN_JOBS:-8}
cpus=${KEMBRIX_WIN_CPUS:-4-14}
toolchain=$repo/cmake/mingw-w64-x86_64.cmake

if [ ! -f "$KEMBRIX_QT_WIN/.complete" ]; then
  echo "No cross Qt in $KEMBRIX_QT_WIN: run scripts/windows/build-qt.sh first" >&2
  exit 1
fi
kembrix_win_install_packages

gtest=$build/googletest
if [ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$gtest/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest/install" -DBUILD_GMOCK=ON \
    -Dgtest_disable_pthreads=OFF >/dev/null
  taskset -c "$cpus" cmake --build "$gtest/build" -j"$jobs"
  cmake --install "$gtest/build" >/dev/null
fi

kembrix_wine_prefix
# The host's Qt tools (moc, rcc, uic) generate the code, as for the cross Qt itself.
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_PREFIX_PATH="$KEMBRIX_QT_WIN;$gtest/install" \
  -DCMAKE_FIND_ROOT_PATH="$KEMBRIX_QT_WIN;$gtest/install" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/wine -DKEMBRIX_BUILD_BENCH=OFF -DKEMBRIX_BUILD_TESTS=ON \
  -DKEMBRIX_XLSX=OFF  # no libxlsxwriter for MinGW in Debian: export --xlsx says so
WINEPATH=$(kembrix_win_path) taskset -c "$cpus" cmake --build "$build" -j"$jobs"
echo "Built: $build/bin"
