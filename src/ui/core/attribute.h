// Attribute tables: how a class maps the attribute names of a skin to its setters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "ui/render/state_looks.h"
#include "ui/resources/geometry.h"
#include "ui/resources/skin_values.h"

namespace ui {

// One row of a table. The setter's parameter, or the field's type, says how the text is read. Nothing is scaled to the
// DPI on the way: that is the setter's business. Any other row is a lambda without captures.
//
//   void Slider::SetAttribute(std::wstring_view name, std::wstring_view value) {
//     static constexpr Attribute<Slider> kAttributes[] = {
//         {L"step", &Slider::SetStep},
//         {L"reverse", &Slider::reverse_},
//         {L"thumbimage", [](Slider& slider, std::wstring_view text) { slider.SetThumbImage(kNormal, text); }},
//     };
//     if (!ApplyAttribute(kAttributes, *this, name, value)) Progress::SetAttribute(name, value);
//   }
template <typename T>
struct Attribute {
  // Spelt out, because GCC cannot turn a base class's member into T's at compile time inside a template.
  constexpr Attribute(std::wstring_view key, void (T::*member)(bool)) : name(key), setter(member) {}
  constexpr Attribute(std::wstring_view key, void (T::*member)(int)) : name(key), setter(member) {}
  constexpr Attribute(std::wstring_view key, void (T::*member)(Point)) : name(key), setter(member) {}
  constexpr Attribute(std::wstring_view key, void (T::*member)(Size)) : name(key), setter(member) {}
  constexpr Attribute(std::wstring_view key, void (T::*member)(const Rect&)) : name(key), setter(member) {}
  constexpr Attribute(std::wstring_view key, void (T::*member)(std::wstring_view)) : name(key), setter(member) {}
  constexpr Attribute(std::wstring_view key, void (T::*member)(const std::wstring&)) : name(key), setter(member) {}
  constexpr Attribute(std::wstring_view key, bool T::*member) : name(key), setter(member) {}
  constexpr Attribute(std::wstring_view key, int T::*member) : name(key), setter(member) {}
  constexpr Attribute(std::wstring_view key, std::wstring T::*member) : name(key), setter(member) {}
  constexpr Attribute(std::wstring_view key, void (*function)(T&, std::wstring_view)) : name(key), setter(function) {}

  std::wstring_view name;
  std::variant<void (T::*)(bool), void (T::*)(int), void (T::*)(Point), void (T::*)(Size), void (T::*)(const Rect&),
               void (T::*)(std::wstring_view), void (T::*)(const std::wstring&), bool T::*, int T::*, std::wstring T::*,
               void (*)(T&, std::wstring_view)>
      setter;
};

namespace internal {

template <typename Value>
Value ParseAttributeValue(std::wstring_view text) {
  if constexpr (std::is_same_v<Value, bool>) {
    return ParseBool(text);
  } else if constexpr (std::is_same_v<Value, int>) {
    return ParseInt(text);
  } else if constexpr (std::is_same_v<Value, Point>) {
    return ParsePoint(text);
  } else if constexpr (std::is_same_v<Value, Size>) {
    return ParseSize(text);
  } else if constexpr (std::is_same_v<Value, Rect>) {
    return ParseRect(text);
  } else {
    return Value(text);
  }
}

template <typename T>
struct AttributeAssigner {
  template <typename Parameter>
  void operator()(void (T::*setter)(Parameter)) const {
    (target.*setter)(ParseAttributeValue<std::remove_cvref_t<Parameter>>(text));
  }
  template <typename Field>
  requires std::is_object_v<Field>
  void operator()(Field T::*field) const { target.*field = ParseAttributeValue<Field>(text); }
  void operator()(void (*function)(T&, std::wstring_view)) const { function(target, text); }

  T& target;
  std::wstring_view text;
};

}  // namespace internal

// Applies the row called `name` (exact match) to `target`; false when the table has none.
template <typename T, size_t N>
bool ApplyAttribute(const Attribute<T> (&table)[N], std::type_identity_t<T>& target, std::wstring_view name,
                    std::wstring_view value) {
  for (const Attribute<T>& attribute : table) {
    if (attribute.name != name) continue;
    std::visit(internal::AttributeAssigner<T>{target, value}, attribute.setter);
    return true;
  }
  return false;
}

// Reads names such as "thumbhotimage": the state, if `name` is `prefix`, a state's word and `suffix`.
std::optional<ControlStateType> ParseStateAttribute(std::wstring_view name, std::wstring_view prefix,
                                                    std::wstring_view suffix);

// One of the words that an attribute such as "halign" accepts.
template <typename Value>
struct Keyword {
  std::wstring_view word;
  Value value;
};

inline constexpr Keyword<ControlStateType> kStateWords[] = {{L"normal", ControlStateType::kNormal},
                                                            {L"hot", ControlStateType::kHot},
                                                            {L"pushed", ControlStateType::kPushed},
                                                            {L"disabled", ControlStateType::kDisabled}};

template <typename Value, size_t N>
constexpr std::optional<Value> FindKeyword(const Keyword<Value> (&table)[N], std::wstring_view word) {
  for (const Keyword<Value>& keyword : table) {
    if (keyword.word == word) return keyword.value;
  }
  return std::nullopt;
}

}  // namespace ui
