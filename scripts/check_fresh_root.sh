#!/usr/bin/env bash
# Proves the README's two commands on a truly fresh Debian 12: builds a minimal bookworm root
# with mmdebstrap from this machine's own apt sources (kept as a tarball and reused), puts a
# clone of the repository into it and runs `bash scripts/demo.sh`, then `bash .ci/run` there as
# root, each in a chroot of its own: private mount and pid namespaces, a new devpts instance,
# /proc, /dev/shm and nothing else of this machine. Reports pass or fail and the time of each.
#
# The first run downloads about 250 MB (the root, then what the commands install); it is not
# part of .ci/run. Run it as root on a machine with network access to the Debian mirror.
#
#   bash scripts/check_fresh_root.sh [repository]    default: the repository holding this script
# ONLY=demo or ONLY=ci runs one command; KEEP_ROOT=1 keeps the unpacked root (it is kept
# anyway when a command fails); KEMBRIX_ROOT_CACHE is where the tarball is kept (default
# ~/.cache/kembrix/fresh-root); KEMBRIX_ROOT_DIR where roots are unpacked (default /var/tmp).
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "check_fresh_root: run it as root (it unpacks a root file system and enters it with chroot)" >&2; exit 2; }
repo=${1:-$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)}
cache=${KEMBRIX_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kembrix/fresh-root}
tarball=$cache/bookworm-apt.tar
only=${ONLY:-}
case "$only" in "" | demo | ci) ;; *) echo "check_fresh_root: ONLY is demo or ci, not '$only'" >&2; exit 2 ;; esac

need() { command -v "$1" >/dev/null || missing+=("$2"); }
missing=()
need mmdebstrap mmdebstrap
need unshare util-linux
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -q -y install --no-install-recommends "${missing[@]}"
fi

if [ ! -s "$tarball" ]; then
  mkdir -p "$cache"
  # This machine's sources (and its options for them, such as a snapshot mirror's dates), so
  # the root gets its packages from where this machine does.
  sources=()
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$f" ] && grep -qv '^[[:space:]]*\(#.*\)\?$' "$f" && sources+=("$f")
  done
  [ ${#sources[@]} -gt 0 ] || { echo "check_fresh_root: this machine has no apt sources" >&2; exit 2; }
  aptopts=()
  for f in /etc/apt/apt.conf.d/*; do
    [ -f "$f" ] && grep -q '^[[:space:]]*Acquire::' "$f" && aptopts+=(--aptopt="$f")
  done
  echo "check_fresh_root: building the root into $tarball"
  start=$(date +%s)
  mmdebstrap --quiet --variant=apt --include=ca-certificates,git "${aptopts[@]}" bookworm "$tarball.part" "${sources[@]}"
  mv "$tarball.part" "$tarball"
  echo "check_fresh_root: root built in $(( $(date +%s) - start ))s ($(du -h "$tarball" | cut -f1))"
fi

# Runs one command in a fresh unpacked root; prints its result line and returns its status.
run_in_fresh_root() {
  local name=$1 command=$2 root log start status
  root=$(mktemp -d "${KEMBRIX_ROOT_DIR:-/var/tmp}/kembrix-fresh-$name.XXXXXX")
  log=$root.log
  tar -C "$root" -xf "$tarball"
  git clone --quiet --no-hardlinks "$repo" "$root/root/kembrix"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  start=$(date +%s)
  status=0
  # The namespace ends with its first process: every mount and every process left behind
  # (a simulator, a display server) goes with it.
  unshare --mount --pid --fork --propagation private -- bash -euc '
    root=$1 command=$2
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount -o remount,bind,ro "$root/sys" 2>/dev/null || true
    mount -t tmpfs -o mode=755,nosuid dev "$root/dev"
    for node in null zero full random urandom tty; do
      : >"$root/dev/$node"
      mount --bind "/dev/$node" "$root/dev/$node"
    done
    mkdir "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
    ln -s pts/ptmx "$root/dev/ptmx"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
    ln -s /proc/self/fd "$root/dev/fd"
    ln -s /proc/self/fd/0 "$root/dev/stdin"
    ln -s /proc/self/fd/1 "$root/dev/stdout"
    ln -s /proc/self/fd/2 "$root/dev/stderr"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      bash -c "cd /root/kembrix && $command"
  ' _ "$root" "$command" >"$log" 2>&1 || status=$?
  local seconds=$(( $(date +%s) - start ))
  if [ "$status" -eq 0 ]; then
    echo "check_fresh_root: $command: passed in ${seconds}s"
    # What it installed, and how it ended.
    grep -E '^[0-9]+ upgraded, [0-9]+ newly installed|^Need to get|^After this operation' "$log" | sed 's/^/    /' || true
    tail -n 3 "$log" | sed 's/^/    | /'
    if [ "${KEEP_ROOT:-0}" = 1 ]; then echo "    root kept in $root, log $log"; else rm -rf "$root" "$log"; fi
  else
    echo "check_fresh_root: $command: FAILED (status $status) after ${seconds}s; root kept in $root"
    echo "    log $log, its end:"
    tail -n 25 "$log" | sed 's/^/    /'
  fi
  return "$status"
}

echo "check_fresh_root: $(git -C "$repo" rev-parse --short HEAD) of $repo"
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=normal 2>/dev/null)" ]; then
  echo "check_fresh_root: note: uncommitted or untracked changes are not part of this check"
fi
failed=0
if [ "$only" != ci ]; then run_in_fresh_root demo "bash scripts/demo.sh" || failed=$((failed + 1)); fi
if [ "$only" != demo ]; then run_in_fresh_root ci "bash .ci/run" || failed=$((failed + 1)); fi
[ "$failed" -eq 0 ] && echo "check_fresh_root: passed" || echo "check_fresh_root: $failed command(s) failed"
[ "$failed" -eq 0 ]
