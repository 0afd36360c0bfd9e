# Sourced by run.sh and test.sh: installs the Debian packages the build needs
# when any is missing (apt-get update once, then install, unattended), and
# configures a build folder the same way for both.
# ps_install_packages [PACKAGE...]: the build's packages and these (test.sh
# adds universal-ctags, which tools/code_sizes.sh reads the functions with).
ps_install_packages() {
  local packages=(cmake make ninja-build ccache g++ libgtest-dev libbenchmark-dev qt6-base-dev "$@")
  local missing=() p
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "need root or sudo to install: ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "== installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
}

# ps_configure DIR CMAKE-ARGS...: configures DIR from the repository's root
# with Ninja (or the generator DIR was first configured with) and, where
# ccache is installed, through the compiler cache it keeps in the user's
# home (outside the clone, so a new clone of the same sources hits it).
ps_configure() {
  local dir="$1"
  shift
  local args=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    args+=(-G Ninja)
  fi
  if command -v ccache >/dev/null; then
    args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    # The precompiled headers of the tests need these to be cached.
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  fi
  cmake -S . -B "$dir" "${args[@]}" "$@"
}
