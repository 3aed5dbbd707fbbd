# Brings a Debian machine to where it can build and run the launcher.

source "$ROOT/scripts/lib/libraries.sh"
source "$ROOT/scripts/lib/fonts.sh"

BUILD_PACKAGES=(ca-certificates ccache cmake dpkg-dev duktape-dev fonts-tlwg-loma-ttf g++-mingw-w64-x86-64-posix
  librsvg2-bin libz-mingw-w64-dev make ninja-build perl python3 python3-fonttools python3-pil xz-utils)
RUN_PACKAGES=(fonts-liberation imagemagick iproute2 openbox procps wine wine64 x11-utils xauth xcompmgr xdotool xvfb)
TEST_PACKAGES=(clang-format git)
BENCH_PACKAGES=(aria2 curl libpcre2-8-0 openssl)

# The keys of the cache's entries that the build uses: a change of a recipe makes a new entry.
libraries_key() { hash_of "$ROOT/scripts/lib/libraries.sh" "$ROOT/cmake/mingw_w64.cmake"; }
fonts_key() { hash_of "$ROOT/scripts/lib/fonts.sh" "$ROOT/scripts/lib/rename_font.py"; }

# The fonts are fetched with npm, which is needed only until the fonts of this version are in the cache. It is looked
# for as a program, since Debian's nodejs may bring an npm of its own, which Debian's npm package would fight. It is
# installed with the build's packages, so that fetch_fonts, whose own install would run where no signal waits for it,
# finds it there; fetch_fonts is left as it is, since a change of it would fetch the fonts again for every cache.
[[ -e $CACHE/fonts-$(fonts_key)/.complete ]] || command -v npm >/dev/null || BUILD_PACKAGES+=(npm)

as_root() {
  if ((EUID == 0)); then foreground "$@"; else foreground sudo "$@"; fi
}

install_packages() {
  local package missing=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  # Only the script that the user started installs, before it runs any other of ours, whose lists are within its own.
  # A signal then finds the install in that script's foreground, which lets it finish (end_step). An install in a step
  # below would be waited for by two scripts at once, and one in the subshell of a recipe (make_entry), which has no
  # traps and defers those of the script, by none.
  [[ -z $STEP_OF_OURS ]] || die "${missing[*]} should have been installed before this script started"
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
  cached libraries "$(libraries_key)" build_libraries
  libraries=$CACHED
  cached fonts "$(fonts_key)" fetch_fonts
  fonts=$CACHED
  foreground cmake -S "$ROOT" --preset "$preset" -DLIBRARIES_DIR="$libraries" -DFONTS_DIR="$fonts" "$@" >/dev/null ||
    die "could not configure the $preset build"
}
