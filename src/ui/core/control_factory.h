// The callables through which skin elements become controls.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace ui {

class Control;

// Makes the control of one element name.
using ControlFactory = std::function<std::unique_ptr<Control>()>;

// The factory of a box whose element name chooses its layout.
template <typename BoxType, typename LayoutType>
std::unique_ptr<Control> MakeWithLayout() {
  return std::make_unique<BoxType>(std::make_unique<LayoutType>());
}

// Is offered the element names that have no factory; gives null for those it does not know either.
using CreateControlCallback = std::function<std::unique_ptr<Control>(std::wstring_view name)>;

}  // namespace ui
