// Converts arguments and results between their C++ and their flat form. Private to this folder.
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "browser/runtime/flat_interface.h"
#include "browser/runtime/library.h"
#include "browser/runtime/objects.h"
#include "browser/runtime/ref_counted.h"

namespace browser {

struct CefObjectAccess {
  static flat::Object* Get(const CefObject& reference) { return reference.object_; }

  // Takes over the reference that came with a result.
  template <std::derived_from<CefObject> T>
  static T Adopt(flat::Object* object) {
    T reference;
    reference.object_ = object;
    return reference;
  }
};

// What ToFlat returns borrows from its argument.
template <typename T>
auto ToFlat(const T& value) {
  if constexpr (std::derived_from<T, CefObject>) {
    return CefObjectAccess::Get(value);
  } else if constexpr (std::convertible_to<T, std::wstring_view>) {
    return flat::Text{value.data(), value.size()};
  } else {
    return value;
  }
}

template <typename T>
auto ToFlatItems(const std::vector<T>& values) {
  std::vector<decltype(ToFlat(values.front()))> items;
  for (const T& value : values) items.push_back(ToFlat(value));
  return items;
}

template <typename T>
flat::List<T> ListOf(const std::vector<T>& items) {
  return {items.data(), items.size()};
}

// Makes a callback's parameter of the type `Parameter` from what the runtime passed.
template <typename Parameter, typename Flat>
decltype(auto) FromFlat(Flat value) {
  using T = std::remove_cvref_t<Parameter>;
  if constexpr (std::same_as<Parameter, T&>) {
    return *value;
  } else if constexpr (std::derived_from<T, CefObject>) {
    if (value) CefLibrary::Get().operations->addRef(value);
    return CefObjectAccess::Adopt<T>(value);
  } else if constexpr (std::same_as<T, Flat>) {
    return T(value);
  } else if constexpr (std::constructible_from<T, decltype(value.items), size_t>) {
    return value.items ? T(value.items, value.count) : T();
  } else {
    T list;
    for (const auto& item : std::span(value.items, value.count)) list.push_back(FromFlat<typename T::value_type>(item));
    return list;
  }
}

// Thunk<&Interface::Operation>::Call fits the entry of a callback table that has the operation's parameters.
template <auto Operation>
struct Thunk;

template <typename Interface, typename Result, typename... Parameters, Result (Interface::*Operation)(Parameters...)>
struct Thunk<Operation> {
  template <typename... Flat>
  static Result Call(void* self, Flat... arguments) {
    return (static_cast<Interface*>(static_cast<CefBase*>(self))->*Operation)(FromFlat<Parameters>(arguments)...);
  }
};

template <typename Callbacks>
flat::Peer<Callbacks> MakePeer(CefBase& object, const Callbacks& callbacks) {
  return {.self = &object,
          .addRef = [](void* self) { static_cast<CefBase*>(self)->AddRef(); },
          .release = [](void* self) { static_cast<CefBase*>(self)->Release(); },
          .callbacks = &callbacks};
}

}  // namespace browser
