# Gathers the four fonts that are compiled into the launcher, whole, with their licences.

CHINESE_FONT_PACKAGE=@expo-google-fonts/noto-sans-sc@0.4.3
CHINESE_FONT_SHA512=9rAwdFTFHbO/u6Cs0gj2jZbW74TGIiaFNQnXYH2s5wA1bzVkwbaviL4t8YUV642eGYjg86eH6DkAEQmfNHDncQ==

fetch_fonts() {
  local fonts=$1 work=$1/work
  say "Fetching the fonts"
  command -v npm >/dev/null || install_packages npm
  mkdir -p "$work" "$fonts/licences"
  (cd "$work" && npm pack --silent "$CHINESE_FONT_PACKAGE" >/dev/null) || die "could not download $CHINESE_FONT_PACKAGE"
  [[ $(sha512sum "$work"/*.tgz | cut -d' ' -f1) == $(base64 -d <<<"$CHINESE_FONT_SHA512" | od -An -v -tx1 | tr -d ' \n') ]] ||
    die "$CHINESE_FONT_PACKAGE does not have the expected digest"
  tar -C "$work" -xzf "$work"/*.tgz

  local rename=(/usr/bin/python3 "$ROOT/scripts/lib/rename_font.py")
  "${rename[@]}" "$work"/package/400Regular/*.ttf "$fonts/SourceHanSansCNRegular.ttf" "思源黑体 CN Regular"
  "${rename[@]}" "$work"/package/700Bold/*.ttf "$fonts/SourceHanSansCNBold.ttf" "思源黑体 CN Bold"
  cp "$work/package/LICENSE_FONT" "$fonts/licences/noto-sans-sc.txt"

  cp /usr/share/fonts/truetype/tlwg/Loma.ttf "$fonts/LomaN.ttf"
  cp /usr/share/fonts/truetype/tlwg/Loma-Bold.ttf "$fonts/LomaB.ttf"
  cp /usr/share/doc/fonts-tlwg-loma-ttf/copyright "$fonts/licences/loma.txt"
  rm -rf "$work"
}
