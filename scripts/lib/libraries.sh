# Cross-builds the libraries that Debian ships no Windows build of, from Debian's source packages.

# Runs apt against "deb-src" twins of the machine's own sources, leaving the machine's lists alone.
apt_for_sources() {
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/apt/sources" \
    -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" -o APT::Sandbox::User="$(id -un)" "$@"
}

index_sources() {
  local list
  mkdir -p "$work"/apt/{sources,lists/partial,cache/archives/partial}
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.{list,sources}; do
    [[ -f $list ]] || continue
    sed -E 's/^deb /deb-src /; s/^Types:.*/Types: deb-src/' "$list" >"$work/apt/sources/$(basename "$list")"
  done
  # Third-party repositories often have no source index; a package that is really missing fails below, by name.
  apt_for_sources update >"$work/apt/update.log" 2>&1 || true
}

# Unpacks a source package into the current folder's "source". A security update's source can be missing from a
# mirror, so the plain release is the second choice.
fetch_source() {
  local release
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  apt_for_sources source --download-only "$1" || { rm -f ./*.dsc && apt_for_sources source --download-only "$1/$release"; }
  dpkg-source --no-check -x ./*.dsc source
}

cmake_install() {
  cmake -S source -B build -G Ninja --toolchain "$ROOT/cmake/mingw_w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DLIBRARIES_DIR="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build build --target install
}

keep_licence() { cp source/debian/copyright "$prefix/licences/$1.txt"; }

build_openssl() {
  # The program runs elevated, so the library must not take configuration or modules from a folder on the disk.
  (cd source &&
    ./Configure mingw64 --cross-compile-prefix=x86_64-w64-mingw32- --prefix=/ --libdir=lib \
      --openssldir="C:/Program Files/Common Files/SSL" no-shared no-tests no-module no-legacy no-engine no-dso \
      no-autoload-config no-cmp no-cms no-comp no-ct no-dtls no-srp no-ts no-ui-console &&
    make -j"$(nproc)" build_libs && make DESTDIR="$prefix" install_dev)
  keep_licence openssl
}

build_curl() {
  cmake_install -DHTTP_ONLY=ON -DCURL_USE_OPENSSL=ON -DOPENSSL_USE_STATIC_LIBS=ON -DCURL_ZLIB=OFF -DBUILD_CURL_EXE=OFF \
    -DBUILD_TESTING=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DCURL_CA_BUNDLE=none \
    -DCURL_CA_PATH=none -DCURL_DISABLE_OPENSSL_AUTO_LOAD_CONFIG=ON -DENABLE_UNICODE=ON
  keep_licence curl
}

build_libjsoncpp() {
  cmake_install -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF -DBUILD_OBJECT_LIBS=OFF
  keep_licence jsoncpp
}

build_minizip() {
  x86_64-w64-mingw32-gcc-posix -O2 -c source/{ioapi,unzip,zip}.c
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libminizip.a" ./*.o
  install -D -t "$prefix/include/minizip" source/{ioapi,unzip,zip}.h
  keep_licence minizip
}

build_googletest() { cmake_install -DBUILD_GMOCK=ON; }

# step PACKAGE WHAT COMMAND...: runs the command in the package's folder, showing its output only when it fails.
step() {
  local package=$1 what=$2 status
  shift 2
  mkdir -p "$work/$package"
  set +e
  (set -e; cd "$work/$package"; "$@") >"$work/$package.log" 2>&1
  status=$?
  set -e
  ((status == 0)) || { tail -n 40 "$work/$package.log" && die "could not $what the source package $package"; }
}

build_libraries() {
  local prefix=$1 work=$1/work package packages=(openssl curl libjsoncpp minizip googletest)
  mkdir -p "$prefix/licences"
  index_sources
  for package in "${packages[@]}"; do step "$package" download fetch_source "$package"; done
  for package in "${packages[@]}"; do
    say "Building $package for Windows"
    step "$package" build "build_$package"
  done
  rm -rf "$work"
}
