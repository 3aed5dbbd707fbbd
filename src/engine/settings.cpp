// The records kept in the folder "save", and the languages a user can choose from.
#include "engine/settings.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

const struct {
  std::string_view code;
  std::initializer_list<uint32_t> locales;
} kLocales[] = {
    {"zh_CN", {2052, 133124}},
    {"ja", {1041}},
    {"ko", {1042}},
    {"zh_TW", {1028, 3076, 4100, 5124, 197636}},
    {"vi", {1066}},
    {"fr", {1036}},
    {"id", {1057}},
    {"it", {1040, 2064}},
    {"es", {1034,  2058,  3082,  4106,  5130,  6154,  7178,  8202,  9226,  10250,
            11274, 12298, 13322, 14346, 15370, 16394, 17418, 18442, 19466, 20490}},
    {"tr", {1055}},
    {"th", {1054}},
    {"pt_BR", {1046, 2070}},
    {"ar", {2049, 3073, 4097, 5121, 6145, 11265, 12289, 13313, 14337, 15361}},
    {"ru", {1049}},
    {"de", {1031, 2055, 3079, 4103, 5127, 66567}},
    {"pl", {1045}},
    {"ms", {1086, 2110}},
};

}  // namespace

std::string LanguageCode(int32_t language_type) {
  const bool known = language_type >= 0 && std::cmp_less(language_type, LanguageCodeTable.size());
  return LanguageCodeTable[known ? language_type : 0];
}

std::optional<int32_t> LanguageTypeForCode(std::string_view code) {
  const auto found = std::find(LanguageCodeTable.begin(), LanguageCodeTable.end(), code);
  if (found == LanguageCodeTable.end()) return std::nullopt;
  return static_cast<int32_t>(found - LanguageCodeTable.begin());
}

int32_t LanguageTypeForLocale(uint32_t locale) {
  for (const auto& [code, locales] : kLocales) {
    if (std::ranges::count(locales, locale) > 0) return LanguageTypeForCode(code).value_or(0);
  }
  return 0;
}
