// The pictures of the gallery's skins, drawn here so that tests know their colours.
#pragma once

#include <map>
#include <string>

#include "ui/resources/geometry.h"

namespace test {

// As in skin/global.xml.
constexpr ui::Color kFaint = 0xFF9CA3AF;
constexpr ui::Color kLine = 0xFFD1D5DB;
constexpr ui::Color kPage = 0xFFF3F4F6;
constexpr ui::Color kTint = 0xFFDBEAFE;
constexpr ui::Color kAccent = 0xFF2563EB;
constexpr ui::Color kBright = 0xFF60A5FA;
constexpr ui::Color kDeep = 0xFF1E3A8A;
constexpr ui::Color kGold = 0xFFFBBF24;

// The contents of each file by its path below the theme's folder.
std::map<std::string, std::string> DrawGalleryPictures();

}  // namespace test
