// Makes damaged and hostile variants of a sound input.
#include "mutation/mutator.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "services/files/json.h"

namespace test {
namespace {

using namespace std::string_view_literals;

// Applies a few random changes to a copy of the input, at one of three levels that fall back on
// each other. Document parses JSON and changes values in the tree, but hands text that does not
// parse to Text. Text swaps numbers and inserts tokens, or leaves the change to ChangeBytes. Every
// choice draws on the one random generator, so adding or reordering draws changes what a seed
// produces.
constexpr size_t kLongestPiece = 24;
constexpr size_t kMostRepeats = 1500;
constexpr char kDigits[] = "0123456789";

// Number adds -1, 0 or 1 to an edge, so 255 gives 254 to 256. The last edge is INT64_MAX - 1
// because one more must still fit.
constexpr int64_t kEdges[] = {0,       INT8_MAX, UINT8_MAX, 5000,       INT16_MAX,    UINT16_MAX,
                              1 << 24, 1 << 30,  INT32_MAX, UINT32_MAX, INT64_MAX - 1};

// clang-format off
constexpr std::string_view kTokens[] = {
    "<", ">", "</", "/>", "<!--", "-->", "<?", "&amp;", "&", "\"", "'", "=", ",", ";", " ", "\n", "\r", "\\n", "\0"sv,
    "{", "}", "[", "]", ":", "\\", "/", "../", "..\\", "C:", "NUL", ".", "_", "-", "#", "%", "%s", "%ls", "%n", "%*d",
    "1e999", "99999999999999999999", "\uFEFF", "\xFF", "\xE0", "\xED\xA0\x80", "\\ud800", "测", "\U0001F600", "กั", "لا"};

// Each entry must be one that ParseJson accepts, since ChangeValue dereferences the result
// directly.
constexpr std::string_view kJsonValues[] = {
    "null", "true", "[]", "{}", "[[]]", "[null]", R"({"a":{}})", R"("")", R"("1")", "0.5", "1e300", "-1e300",
    "18446744073709551615", R"("../a")", R"("a\u0000b")"};
// clang-format on

}  // namespace

int64_t Mutator::Number() {
  if (OneIn(4)) return Below(200);
  const int64_t edge = Pick(kEdges);
  const int64_t number = edge - 1 + static_cast<int64_t>(Below(3));
  return OneIn(4) ? -number : number;
}

std::string Mutator::Bytes(std::string input) {
  for (size_t changes = ChangeCount(); changes > 0; --changes) ChangeBytes(input);
  return input;
}

std::string Mutator::Text(std::string input) {
  for (size_t changes = ChangeCount(); changes > 0; --changes) ChangeText(input);
  return input;
}

std::string Mutator::Document(std::string input) {
  std::optional<Json::Value> root = ParseJson(input);
  if (!root || OneIn(4)) return Text(std::move(input));
  for (size_t changes = ChangeCount(); changes > 0; --changes) ChangeValue(*root);
  return ToCompactJson(*root);
}

void Mutator::ChangeBytes(std::string& input) {
  if (input.empty()) return;
  const size_t at = Below(input.size());
  const std::string piece = input.substr(at, 1 + Below(kLongestPiece));
  if (OneIn(2)) {
    // A field of 1, 2, 4 or 8 bytes.
    const int64_t number = Number();
    // The min keeps the write inside the input: 8 bytes chosen 3 before the end become 3.
    std::memcpy(&input[at], &number, std::min(size_t{1} << Below(4), input.size() - at));
  } else if (OneIn(2)) {
    input[at] ^= static_cast<char>(1 << Below(CHAR_BIT));
  } else if (OneIn(2)) {
    input.erase(at, OneIn(4) ? input.size() : piece.size());
  } else if (OneIn(2)) {
    input.insert(Below(input.size()), piece);
  } else {
    // At most 1499 copies of 24 bytes, which is 35976 bytes for one change.
    for (size_t repeats = Below(kMostRepeats); repeats > 0; --repeats) input.insert(at, piece);
  }
}

void Mutator::ChangeText(std::string& input) {
  const size_t at = Below(input.size() + 1);
  if (const size_t digit = input.find_first_of(kDigits, at); digit != input.npos && OneIn(2)) {
    // When the digits run to the end, the second search gives npos, and replace cuts the huge
    // count down to what is left.
    input.replace(digit, input.find_first_not_of(kDigits, digit) - digit, std::to_string(Number()));
  } else if (OneIn(2)) {
    input.insert(at, Pick(kTokens));
  } else {
    ChangeBytes(input);
  }
}

void Mutator::ChangeValue(Json::Value& value) {
  if (value.isArray() && !value.empty() && !OneIn(8)) {
    Json::Value& element = value[static_cast<Json::ArrayIndex>(Below(value.size()))];
    // One time in four a copy is appended and changed instead, so the array grows and the original
    // element stays.
    ChangeValue(OneIn(4) ? value.append(Json::Value(element)) : element);
  } else if (value.isObject() && !value.empty() && !OneIn(12)) {
    const std::string name = Pick(value.getMemberNames());
    if (!OneIn(5)) return ChangeValue(value[name]);
    Json::Value member;
    value.removeMember(name, &member);
    // A removed member comes back under a changed name two times in three, and otherwise stays
    // away.
    if (!OneIn(3)) value[Text(name)] = member;
  } else if (value.isString() && !OneIn(4)) {
    // A string may hold a JSON document of its own, so it goes through Document again.
    value = Document(value.asString());
  } else if (OneIn(2)) {
    value = Number();
  } else {
    value = *ParseJson(Pick(kJsonValues));
  }
}

}  // namespace test
