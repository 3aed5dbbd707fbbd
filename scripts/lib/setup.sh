# Brings a Debian machine to where it can build and run the launcher.

source "$ROOT/scripts/lib/libraries.sh"
source "$ROOT/scripts/lib/fonts.sh"

BUILD_PACKAGES=(ca-certificates ccache cmake dpkg-dev duktape-dev fonts-tlwg-loma-ttf g++-mingw-w64-x86-64-posix
  librsvg2-bin libz-mingw-w64-dev make ninja-build perl python3 python3-fonttools python3-pil xz-utils)
RUN_PACKAGES=(fonts-liberation imagemagick iproute2 openbox procps wine wine64 x11-utils xauth xcompmgr xdotool xvfb)
TEST_PACKAGES=(clang-format git)
BENCH_PACKAGES=(aria2 curl libpcre2-8-0 openssl)

as_root() {
  if ((EUID == 0)); then foreground "$@"; else foreground sudo "$@"; fi
}

install_packages() {
  local package missing=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  say "Installing ${missing[*]}"
  # One unreachable repository need not stop us: the install says whether anything is really missing.
  as_root apt-get update -qq || true
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
    die "could not install ${missing[*]}"
}

# configure PRESET [CMAKE ARGUMENT...]: fills the caches and generates the preset's build folder.
configure() {
  local preset=$1 libraries fonts
  shift
  install_packages "${BUILD_PACKAGES[@]}"
  cached libraries "$(hash_of "$ROOT/scripts/lib/libraries.sh" "$ROOT/cmake/mingw_w64.cmake")" build_libraries
  libraries=$CACHED
  cached fonts "$(hash_of "$ROOT/scripts/lib/fonts.sh" "$ROOT/scripts/lib/rename_font.py")" fetch_fonts
  fonts=$CACHED
  foreground cmake -S "$ROOT" --preset "$preset" -DLIBRARIES_DIR="$libraries" -DFONTS_DIR="$fonts" "$@" >/dev/null ||
    die "could not configure the $preset build"
}
