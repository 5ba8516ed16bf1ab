# Installs the Debian packages the build needs, skipping those already there.
# Usage: source scripts/deps.sh; kdm_install_deps [extra packages...]
kdm_install_deps() {
  # chromium and tidy check the documentation page in the tests.
  local wanted=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
                qt6-base-dev clang libclang-rt-14-dev libgraphviz-dev libsqlite3-dev unixodbc-dev "$@")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
