// The bytes of small picture files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/resources/geometry.h"

namespace test {

constexpr ui::Color kTransparent = 0x00000000;
constexpr ui::Color kBlack = 0xFF000000;
constexpr ui::Color kWhite = 0xFFFFFFFF;
constexpr ui::Color kRed = 0xFFFF0000;
constexpr ui::Color kGreen = 0xFF00FF00;
constexpr ui::Color kBlue = 0xFF0000FF;

std::string MakePng(ui::Size size, ui::Color color);
std::string MakePng(ui::Size size, const std::function<ui::Color(int x, int y)>& color_at);
// `inside`, in a frame of `border` that is `thickness` pixels wide.
std::string MakeFramedPng(ui::Size size, int thickness, ui::Color border, ui::Color inside);

struct GifFrame {
  ui::Color color;     // Taken as opaque.
  uint16_t delay = 0;  // Hundredths of a second.
};

std::string MakeGif(ui::Size size, const std::vector<GifFrame>& frames);

}  // namespace test
