# Shared by ./play and ./test: make sure the Debian packages the build needs are present.
# Sourced, not run. Installs with apt-get when running as root; otherwise prints the exact
# command and stops, so nothing is installed behind the user's back.

CRICKET_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core libgl1-mesa-dri
  xvfb xauth xdotool
)

cricket_missing_packages() {
  local pkg missing=()
  for pkg in "${CRICKET_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  echo "${missing[@]:-}"
}

cricket_ensure_packages() {
  local missing
  missing=$(cricket_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing >/dev/null || {
      echo "error: apt-get could not install: $missing" >&2
      exit 1
    }
  else
    echo "error: the build needs Debian packages that are not installed. Run:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    echo "then run this command again." >&2
    exit 1
  fi
}
