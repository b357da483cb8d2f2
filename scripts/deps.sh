# Installs the Debian packages the build needs, only those that are missing.
# Sourced by run.sh and test.sh.
KEMRA_PACKAGES="cmake g++ make libcli11-dev nlohmann-json3-dev parallel libwxgtk3.2-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
libfreetype-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
xdotool openbox x11-utils imagemagick ccache qqwing xclip desktop-file-utils"

kemra_install_deps() {
  local missing=()
  for p in $KEMRA_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" ||
    { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
}

kemra_jobs() { nproc 2>/dev/null || echo 2; }
