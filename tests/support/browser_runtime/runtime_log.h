// What a test sees of the stand-in browser runtime, and how it steers it.
//
// The stand-in renders no HTML. It paints a page as one colour with its address along the bottom, and writes a line to
// the runtime's log file for everything that it is asked to do. Pages are scripts, run in the helper process:
// "page.js" beside the library at each load, and any "javascript:" address in the page that is showing. A host that
// ends in ".invalid" fails to load. Every browser has a main frame and, under the next frame id, one sub-frame.
//
// Besides console.log, alert, open and location.href a page has standIn.focus(editable), standIn.crash() and
// standIn.raise(name, ...), which makes the browser process raise one of the events in page_events.cpp.
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace test {

// This environment variable makes the stand-in fail: "layout", "hash", "subprocess" or "initialize".
inline constexpr wchar_t kRuntimeFaultVariable[] = L"STAND_IN_RUNTIME_FAULT";

inline constexpr uint32_t kPageColor = 0xFF1E3A5F;
// A popup's pixels tell their own position.
constexpr uint32_t PopupColorAt(int x, int y) { return 0xFF800000 | x << 8 | y; }

class RuntimeLog {
 public:
  explicit RuntimeLog(std::string path) : path_(std::move(path)) {}

  std::vector<std::string> Lines(std::string_view prefix = {}) const {
    std::vector<std::string> lines;
    std::istringstream text(ReadFile(path_));
    // A line without its end is still being written.
    for (std::string line; std::getline(text, line) && !text.eof();) {
      if (line.starts_with(prefix)) lines.push_back(line);
    }
    return lines;
  }
  bool Has(const std::string& line) const { return std::ranges::count(Lines(), line) > 0; }

 private:
  const std::string path_;
};

}  // namespace test
