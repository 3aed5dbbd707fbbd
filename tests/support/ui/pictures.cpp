// The bytes of small picture files.
#include "support/ui/pictures.h"

#include <zlib.h>

namespace test {
namespace {

using namespace std::string_literals;

// Copies the lowest bytes as they lie in memory on a little-endian machine, so `size` may be at
// most 8: 300 in two bytes gives 2C 01.
std::string LittleEndian(uint64_t value, size_t size) {
  return std::string(reinterpret_cast<const char*>(&value), size);
}

std::string BigEndian(uint64_t value, size_t size) {
  const std::string bytes = LittleEndian(value, size);
  return {bytes.rbegin(), bytes.rend()};
}

// Three bytes leave out the alpha: 0xFFFF0000 gives FF 00 00, in the order red, green, blue.
std::string Rgb(ui::Color color) { return BigEndian(color, 3); }

// The length counts only the data, but the checksum covers the type too, so even the empty IEND
// has one.
std::string PngChunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const uLong checksum = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return BigEndian(data.size(), 4) + body + BigEndian(checksum, 4);
}

std::string Compress(const std::string& data) {
  // Room for the worst case. compress() then sets `size` to the length it really used, and the
  // rest is cut off.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
           static_cast<uLong>(data.size()));
  return packed.substr(0, size);
}

// With 7-bit pixels each code is one byte, and stays one while the dictionary keeps being cleared.
std::string GifPixelsOfFirstColor(int count) {
  const std::string code_size = "\x07";
  // A data block: its length 2, the clear code 0x80 and a pixel of colour 0. The suffix s keeps
  // the zero byte, at which a plain literal would end.
  const std::string clear_then_pixel = "\x02\x80\x00"s;
  const std::string end = "\x01\x81\x00"s;
  std::string blocks = code_size;
  for (int i = 0; i < count; ++i) blocks += clear_then_pixel;
  return blocks + end;
}

}  // namespace

std::string MakePng(ui::Size size, ui::Color color) {
  return MakePng(size, [color](int, int) { return color; });
}

std::string MakePng(ui::Size size, const std::function<ui::Color(int, int)>& color_at) {
  std::string rows;
  for (int y = 0; y < size.cy; ++y) {
    rows += '\0';  // No filter.
    for (int x = 0; x < size.cx; ++x) {
      const ui::Color color = color_at(x, y);
      // PNG wants the alpha last and the colour not premultiplied, so 0x80FF0000 is stored as FF
      // 00 00 80.
      rows += Rgb(color) + static_cast<char>(ui::AlphaOf(color));
    }
  }
  const std::string eight_bit_rgba = "\x08\x06\x00\x00\x00"s;
  return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", BigEndian(size.cx, 4) + BigEndian(size.cy, 4) + eight_bit_rgba) +
         PngChunk("IDAT", Compress(rows)) + PngChunk("IEND", "");
}

std::string MakeFramedPng(ui::Size size, int thickness, ui::Color border, ui::Color inside) {
  const ui::Rect inner = ui::Rect::FromSize(size).Deflated({thickness, thickness, thickness, thickness});
  return MakePng(size, [&](int x, int y) { return inner.Contains({x, y}) ? inside : border; });
}

std::string MakeGif(ui::Size size, const std::vector<GifFrame>& frames) {
  const std::string extent = LittleEndian(size.cx, 2) + LittleEndian(size.cy, 2);
  // The flag announces a colour table of two entries, which is why two colours follow it each
  // time. Each frame brings its own table, and its pixels use only the first entry.
  const std::string two_colors = "\x80";
  std::string gif = "GIF89a" + extent + two_colors + "\0\0"s + Rgb(kBlack) + Rgb(kBlack);
  for (const GifFrame& frame : frames) {
    // The delay belongs to the image that comes next, so it has to be written before it.
    gif += "\x21\xF9\x04\x00"s + LittleEndian(frame.delay, 2) + "\0\0"s;
    gif += "\x2C\0\0\0\0"s + extent + two_colors + Rgb(frame.color) + Rgb(frame.color);
    gif += GifPixelsOfFirstColor(size.cx * size.cy);
  }
  return gif + ";";
}

}  // namespace test
