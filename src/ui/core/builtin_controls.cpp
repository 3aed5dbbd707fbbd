// The table of element names that the skin builder knows without asking.
#include <map>
#include <string>
#include <utility>

#include "ui/core/box.h"
#include "ui/core/child_box.h"
#include "ui/core/layout/stack_layout.h"
#include "ui/core/scroll_bar.h"
#include "ui/core/tab_box.h"
#include "ui/core/window_builder.h"

namespace ui {
namespace {

template <typename T>
std::unique_ptr<Control> Make() {
  return std::make_unique<T>();
}

auto& GetFactories() {
  static std::map<std::wstring, ControlFactory, std::less<>> factories = {
      {L"Control", &Make<Control>},
      {L"Box", &Make<Box>},
      {L"HBox", &Make<HBox>},
      {L"VBox", &Make<VBox>},
      {L"TileBox", &Make<TileBox>},
      {L"TabBox", &Make<TabBox>},
      {L"HTabBox", &MakeWithLayout<TabBox, HLayout>},
      {L"VTabBox", &MakeWithLayout<TabBox, VLayout>},
      {L"ChildBox", &Make<ChildBox>},
      {L"ScrollBar", &Make<ScrollBar>},
  };
  return factories;
}

}  // namespace

void WindowBuilder::RegisterControl(std::wstring_view name, ControlFactory factory) {
  GetFactories().insert_or_assign(std::wstring(name), std::move(factory));
}

std::unique_ptr<Control> WindowBuilder::CreateBuiltinControl(std::wstring_view name) {
  const auto found = GetFactories().find(name);
  return found == GetFactories().end() ? nullptr : found->second();
}

}  // namespace ui
