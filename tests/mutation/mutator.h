// Makes damaged and hostile variants of a sound input. The same seed gives the same variants.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace Json {
class Value;
}

namespace test {

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : random_(seed) {}

  size_t Below(size_t limit) { return limit == 0 ? 0 : random_() % limit; }
  bool OneIn(size_t chances) { return Below(chances) == 0; }
  const auto& Pick(const auto& choices) { return choices[Below(std::size(choices))]; }

  // A number at the edge of some type, or a small one.
  int64_t Number();

  // Each makes a few changes. Bytes flips, overwrites, cuts and repeats; Text also swaps numbers and adds characters
  // that mean something to a parser; Document mostly keeps the JSON well formed and changes its types, names and
  // values, down into the documents that its texts hold.
  std::string Bytes(std::string input);
  std::string Text(std::string input);
  std::string Document(std::string input);

 private:
  size_t ChangeCount() { return 1 + Below(OneIn(4) ? 8 : 2); }
  void ChangeBytes(std::string& input);
  void ChangeText(std::string& input);
  void ChangeValue(Json::Value& value);

  std::mt19937 random_;
};

}  // namespace test
