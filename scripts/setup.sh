#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds KEMBRIX into build/.
#
#   bash scripts/setup.sh          what the tests, the checks and CI need, and everything built
#   bash scripts/setup.sh --demo   only what building and running the three programs needs
#
# Safe to run again: installed packages are skipped, the build is incremental. Not as root, it
# installs with sudo, and without sudo it names the packages for the administrator to install.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=full
case "${1:-}" in
  "") ;;
  --demo) mode=demo ;;
  *) echo "usage: bash scripts/setup.sh [--demo]" >&2; exit 2 ;;
esac

# Building the programs, and what they need at run time beyond their libraries: a font, and
# Qt's German translations for its own dialogs (the program is German throughout).
program_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev libfontconfig-dev
  libxlsxwriter-dev  # kembrix-cli export --xlsx
  fonts-dejavu-core qt6-translations-l10n
)
# The tests, the benchmarks, the sanitizer and fuzz runs, the package check, the pictures.
check_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  poppler-utils  # the PDF tests read the pages back with pdftotext
  dpkg-dev file lintian desktop-file-utils appstream man-db shared-mime-info
  xvfb xauth imagemagick  # scripts/screenshot.sh
  python3-serial  # the script client that kembrix-bench-receive runs beside the program
  python3-openpyxl  # the export tests read the workbook back
  stress-ng  # scripts/load_check.sh keeps the cores busy with it
)
packages=("${program_packages[@]}")
[ "$mode" = demo ] || packages+=("${check_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup: these Debian packages are missing: ${missing[*]}" >&2
      echo "setup: this is not root and there is no sudo; as root, run:" >&2
      echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
      echo "setup: then run this script again." >&2
      exit 1
    fi
    sudo_cmd=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  # Another apt (an unattended upgrade, a second set-up) may hold the lock: wait for it.
  apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -q -y)
  "${apt_get[@]}" update
  "${apt_get[@]}" install --no-install-recommends "${missing[@]}"
fi

if [ "$mode" = demo ]; then
  # A build folder made for the tests is used as it is; a new one builds the programs only.
  configure=(cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  [ -f build/CMakeCache.txt ] || configure+=(-DKEMBRIX_BUILD_TESTS=OFF -DKEMBRIX_BUILD_BENCH=OFF)
  "${configure[@]}"
  cmake --build build -j"$(nproc)" --target kembrix kembrix-cli kembrix-sim
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEMBRIX_BUILD_TESTS=ON -DKEMBRIX_BUILD_BENCH=ON
  cmake --build build -j"$(nproc)"
fi
