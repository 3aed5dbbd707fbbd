// Cuts text into the smallest pieces that can be drawn apart from one another.
#include "ui/render/text_units.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <span>

#include "base/string_util.h"

namespace ui {
namespace {

struct CodeRange {
  wchar_t first;
  wchar_t last;
};

constexpr CodeRange kThaiSigns[] = {{0x0E31, 0x0E31}, {0x0E33, 0x0E3A}, {0x0E47, 0x0E4E}};
constexpr CodeRange kArabicBlocks[] = {{0x0600, 0x06FF}, {0x0750, 0x077F}};
constexpr CodeRange kArabicMarks[] = {{0x0610, 0x0610}, {0x0612, 0x0615}, {0x064B, 0x0658}, {0x0670, 0x0670},
                                      {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}};

bool IsIn(std::span<const CodeRange> ranges, wchar_t code) {
  return std::ranges::any_of(ranges, [code](CodeRange range) { return code >= range.first && code <= range.last; });
}

TextUnits SplitCharacters(std::wstring_view line) {
  constexpr wchar_t kFirstSignCarrier = 0x0800;
  TextUnits units;
  while (!line.empty()) {
    const bool is_pair = line.size() >= 2 && (IS_SURROGATE_PAIR(line[0], line[1]) ||
                                              (line[0] >= kFirstSignCarrier && IsIn(kThaiSigns, line[1])));
    line.remove_prefix(units.emplace_back(line.substr(0, is_pair ? 2 : 1)).size());
  }
  return units;
}

// How many presentation forms a letter has says on which sides it joins.
enum FormCount { kUnjoined = 1, kJoinsPrevious = 2, kJoinsBoth = 4 };

// The block of presentation forms lists the forms of these letters without a gap, for each letter
// in the order isolated, final, initial, medial.
constexpr wchar_t kFirstPresentationForm = 0xFE80;
constexpr struct {
  CodeRange letters;
  FormCount forms;
} kArabicLetters[] = {
    {{0x0621, 0x0621}, kUnjoined},      {{0x0622, 0x0625}, kJoinsPrevious}, {{0x0626, 0x0626}, kJoinsBoth},
    {{0x0627, 0x0627}, kJoinsPrevious}, {{0x0628, 0x0628}, kJoinsBoth},     {{0x0629, 0x0629}, kJoinsPrevious},
    {{0x062A, 0x062E}, kJoinsBoth},     {{0x062F, 0x0632}, kJoinsPrevious}, {{0x0633, 0x063A}, kJoinsBoth},
    {{0x0641, 0x0647}, kJoinsBoth},     {{0x0648, 0x0649}, kJoinsPrevious}, {{0x064A, 0x064A}, kJoinsBoth}};

constexpr wchar_t kTatweel = 0x0640;  // The joining stroke itself, in a single form.
constexpr wchar_t kLam = 0x0644;
// The alefs that melt into a lam before them, in the order of their ligatures.
constexpr std::wstring_view kLigatureAlefs = L"\u0622\u0623\u0625\u0627";
constexpr wchar_t kFirstLigature = 0xFEF5;

struct Letter {
  wchar_t Form(bool after_join, bool before_join) const {
    if (isolated == kTatweel) return isolated;
    return static_cast<wchar_t>(isolated + (after_join ? 1 : 0) + (before_join ? 2 : 0));
  }

  wchar_t isolated;
  FormCount forms;
};

std::optional<Letter> FindLetter(wchar_t code) {
  if (code == kTatweel) return Letter{code, kJoinsBoth};
  int form = kFirstPresentationForm;
  for (const auto& [letters, forms] : kArabicLetters) {
    if (code >= letters.first && code <= letters.last) {
      return Letter{static_cast<wchar_t>(form + (code - letters.first) * forms), forms};
    }
    form += (letters.last - letters.first + 1) * forms;
  }
  return {};
}

// A letter with its marks, a blank, or a run of other characters.
struct Cluster {
  wchar_t first;
  std::optional<Letter> letter;
  std::wstring rest;
};

std::vector<Cluster> SplitArabicClusters(std::wstring_view line) {
  std::vector<Cluster> clusters;
  for (const wchar_t code : line) {
    const std::optional<Letter> letter = FindLetter(code);
    Cluster* last = clusters.empty() ? nullptr : &clusters.back();
    const size_t alef = kLigatureAlefs.find(code);
    if (last && last->first == kLam && alef != std::wstring_view::npos) {
      last->first = static_cast<wchar_t>(kFirstLigature + alef * kJoinsPrevious);
      last->letter = {last->first, kJoinsPrevious};
    } else if (last && last->first != L' ' &&
               (IsIn(kArabicMarks, code) || (!last->letter && !letter && code != L' '))) {
      last->rest += code;
    } else {
      clusters.push_back({code, letter, {}});
    }
  }
  return clusters;
}

bool Joins(const Cluster& before, const Cluster& after) {
  return before.letter && before.letter->forms == kJoinsBoth && after.letter && after.letter->forms != kUnjoined;
}

}  // namespace

std::vector<TextUnits> SplitTextUnits(std::wstring_view text) {
  const bool is_arabic = std::ranges::any_of(text, [](wchar_t code) { return IsIn(kArabicBlocks, code); });
  std::vector<TextUnits> lines;
  for (const std::wstring& line : base::SplitStringToList(text, L"\n")) {
    lines.push_back(is_arabic ? SplitArabicUnits(line) : SplitCharacters(line));
    if (is_arabic) std::ranges::reverse(lines.back());
  }
  return lines;
}

TextUnits SplitArabicUnits(std::wstring_view line) {
  const std::vector<Cluster> clusters = SplitArabicClusters(line);
  TextUnits units;
  for (size_t i = 0; i < clusters.size(); ++i) {
    const Cluster& cluster = clusters[i];
    const bool after_join = i > 0 && Joins(clusters[i - 1], cluster);
    const bool before_join = i + 1 < clusters.size() && Joins(cluster, clusters[i + 1]);
    units.push_back((cluster.letter ? cluster.letter->Form(after_join, before_join) : cluster.first) + cluster.rest);
  }
  return units;
}

}  // namespace ui
