# Shared by ./play and ./test: make sure the Debian packages the build needs are present.
# Sourced, not run. Installs with apt-get when running as root; otherwise prints the exact
# command and stops, so nothing is installed behind the user's back.
# cricket_ensure_packages: the desktop and headless game and its tests.
# cricket_ensure_web_packages: also the web build and its browser test (./test, ./play --web);
# the npm packages pinned in package-lock.json are fetched by the web build's configure step.

CRICKET_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev
  zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core fonttools libgl1-mesa-dri
  xvfb xauth xdotool
  python3
)

# emscripten brings Node.js; npm and chromium are for the pinned packages and the browser test.
CRICKET_WEB_PACKAGES=(emscripten nodejs chromium)

cricket_missing_packages() {
  local pkg missing=()
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  echo "${missing[@]:-}"
}

cricket_ensure_packages() {
  cricket_install $(cricket_missing_packages "${CRICKET_PACKAGES[@]}")
}

cricket_ensure_web_packages() {
  local missing
  missing=$(cricket_missing_packages "${CRICKET_WEB_PACKAGES[@]}")
  # A Node.js from elsewhere (a nodesource build, say) carries its own npm and conflicts with
  # Debian's npm package: take Debian's only when there is no npm at all.
  if [ -z "$(command -v npm)" ]; then missing="$missing npm"; fi
  cricket_install $missing
}

cricket_install() {
  local missing="$*"
  [ -z "${missing// /}" ] && return 0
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
