# Installs the Debian packages the build needs, only those that are missing.
# Sourced by run.sh and test.sh.
#
# When another package manager run holds apt's or dpkg's lock (the desktop's
# automatic updates after a boot, say), the install waits for it, saying so,
# up to KEMRA_APT_WAIT seconds (30 minutes), then gives up with a message.
KEMRA_PACKAGES="cmake g++ make ninja-build libcli11-dev nlohmann-json3-dev parallel libwxgtk3.2-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
libfreetype-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
xdotool openbox x11-utils imagemagick ccache qqwing xclip desktop-file-utils"
KEMRA_APT_LOCKS=${KEMRA_APT_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock}
KEMRA_APT_WAIT=${KEMRA_APT_WAIT:-1800}
KEMRA_APT_POLL=${KEMRA_APT_POLL:-1}

# Prints the packages of KEMRA_PACKAGES that are not installed, one query
# for all of them.
kemra_missing_packages() {
  local -A installed=()
  local p status
  while IFS=$'\t' read -r p status; do
    [ "$status" = "install ok installed" ] && installed[$p]=1
  done < <(dpkg-query -W -f='${Package}\t${Status}\n' $KEMRA_PACKAGES 2>/dev/null)
  for p in $KEMRA_PACKAGES; do
    [ -n "${installed[$p]-}" ] || printf '%s\n' "$p"
  done
}

# Prints the first of KEMRA_APT_LOCKS that a process holds locked, as the
# kernel lists it in /proc/locks (readable without root); fails when none is.
kemra_apt_lock_held() {
  local f dev inode id held=""
  [ -r /proc/locks ] && held=$(</proc/locks)
  held=" ${held//$'\n'/ } "
  for f in $KEMRA_APT_LOCKS; do
    read -r dev inode < <(stat -L -c '%d %i' "$f" 2>/dev/null) || continue
    # The file as /proc/locks names it: major:minor:inode, in hex but the inode.
    printf -v id '%02x:%02x:%s' $(( (dev >> 8) & 0xfff )) $(( (dev & 0xff) | ((dev >> 12) & 0xfff00) )) "$inode"
    case $held in *" $id "*) printf '%s\n' "$f"; return 0 ;; esac
  done
  return 1
}

# Waits while another package manager run holds a lock.
kemra_wait_for_apt() {
  local lock start
  lock=$(kemra_apt_lock_held) || return 0
  echo "Waiting for another package manager run to finish (it holds $lock) ..."
  start=$SECONDS
  while lock=$(kemra_apt_lock_held); do
    if [ $((SECONDS - start)) -ge "$KEMRA_APT_WAIT" ]; then
      echo "Another package manager run still holds $lock after $KEMRA_APT_WAIT seconds of waiting:" \
           "let it finish (or end it), then start this script again." >&2
      return 1
    fi
    sleep "$KEMRA_APT_POLL"
  done
  echo "The other package manager run has finished."
}

# apt-get as root, after any other run has let go of the locks; apt-get
# itself waits too, should one take the dpkg lock in the meantime.
kemra_apt_get() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  kemra_wait_for_apt || return 1
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$KEMRA_APT_WAIT" "$@"
}

kemra_install_deps() {
  local -a missing
  mapfile -t missing < <(kemra_missing_packages)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  kemra_apt_get install -y --no-install-recommends "${missing[@]}" ||
    { kemra_apt_get update && kemra_apt_get install -y --no-install-recommends "${missing[@]}"; }
}

kemra_jobs() { nproc 2>/dev/null || echo 2; }
