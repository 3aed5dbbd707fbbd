// The colours and style classes that a skin defines by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "ui/resources/geometry.h"

namespace ui {

template <typename Value>
class NamedTable {
 public:
  // A later definition replaces an earlier one.
  void Add(std::wstring_view name, Value value) { values_.insert_or_assign(std::wstring(name), std::move(value)); }

  // An unknown name gives the empty value: transparent black, or no attributes.
  Value Get(std::wstring_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? Value{} : found->second;
  }

  void Clear() { values_.clear(); }

 private:
  std::map<std::wstring, Value, std::less<>> values_;
};

using ColorTable = NamedTable<Color>;
// Class name to the text of its attribute list.
using ClassTable = NamedTable<std::wstring>;

}  // namespace ui
