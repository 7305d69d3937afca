# Shared by the scripts in scripts/windows/: where the cross Qt lives, the Wine prefix, and the
# packages the Windows build needs. Sourced, not run.
# Empty where the host's Qt is not installed: then there is no cache of that name either.
KEMBRIX_QT_VERSION=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | sed 's/[+~-].*//' || true)
KEMBRIX_QT_WIN=${KEMBRIX_QT_WIN:-$HOME/.cache/kembrix/qt-$KEMBRIX_QT_VERSION-mingw64}
KEMBRIX_MINGW_TRIPLET=x86_64-w64-mingw32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/kembrix/wine64}
export WINEARCH=win64

kembrix_win_install_packages() {
  local packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 nsis zip unzip
                  xvfb xauth imagemagick ninja-build cmake dpkg-dev qt6-base-dev qt6-serialport-dev
                  qt6-translations-l10n googletest)
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q \
    --no-install-recommends "${missing[@]}"
}

# The MinGW runtime DLLs every program needs beside it (or on WINEPATH).
KEMBRIX_MINGW_DLLS=(/usr/lib/gcc/$KEMBRIX_MINGW_TRIPLET/12-posix/libstdc++-6.dll
                    /usr/lib/gcc/$KEMBRIX_MINGW_TRIPLET/12-posix/libgcc_s_seh-1.dll
                    /usr/$KEMBRIX_MINGW_TRIPLET/lib/libwinpthread-1.dll)
# Wine finds the cross Qt's DLLs (and through Qt6Core.dll's folder its plug-ins) and the
# MinGW runtime on this path, so that programs run from the build folder.
kembrix_win_path() {
  local zq zr
  zq="Z:$(echo "$KEMBRIX_QT_WIN/bin" | tr / '\\')"
  zr="Z:$(dirname "${KEMBRIX_MINGW_DLLS[0]}" | tr / '\\');Z:$(dirname "${KEMBRIX_MINGW_DLLS[2]}" | tr / '\\')"
  echo "$zq;$zr"
}
# A Wine prefix made once, quietly (no Mono or Gecko installer dialogs), under the lock below.
kembrix_wine_prefix() {
  kembrix_wine_lock
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    WINEDLLOVERRIDES="mscoree,mshtml=" wine wineboot --init >/dev/null 2>&1
    wineserver -w
  fi
}
# Puts COM1 of the Wine prefix on a device path (a pty or the simulator's --link). A link made
# by hand in dosdevices/ does not hold: Wine's mount manager makes com1 anew from the registry
# (HKLM\Software\Wine\Ports, else the first /dev/ttyS*) whenever the prefix starts.
kembrix_wine_com1() {
  wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$1" /f >/dev/null 2>&1
  wineserver -w
}
# One Wine at a time on this machine: every script that runs programs under Wine (the build
# lists the tests through Wine) holds this lock from kembrix_wine_prefix on. While Wine servers
# of other prefixes ran at the same time, now and then a kembrix-cli.exe that a test started
# through QProcess did not start ("Process failed to start: Internal error.": Wine's process
# creation saw the new process end before it had started); waiting for the lock costs only the
# other run's time. Taken once per process tree (the scripts call one another).
kembrix_wine_lock() {
  [ -z "${KEMBRIX_WINE_LOCKED:-}" ] || return 0
  local lock=${KEMBRIX_WINE_LOCK:-$HOME/.cache/kembrix/wine.lock}
  mkdir -p "$(dirname "$lock")"
  exec {kembrix_wine_lock_fd}>"$lock"
  if ! flock -n "$kembrix_wine_lock_fd"; then
    echo "Waiting for the other Wine run on this machine to end ($lock)"
    flock "$kembrix_wine_lock_fd"
  fi
  export KEMBRIX_WINE_LOCKED=1
}
