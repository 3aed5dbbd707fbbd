// Builds small trees of controls from attribute lists.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "support/ui/ui_fixture.h"
#include "ui/core/box.h"

namespace test {

class TreeTest : public UiTest {
 protected:
  // Opens a window that is filled by an empty box.
  ui::Box& OpenRoot() {
    OpenContent("<Box/>");
    return root();
  }
  ui::Box& root() const { return *window().GetRoot()->AsBox(); }
};

template <typename T = ui::Control>
std::unique_ptr<T> MakeControl(std::wstring_view attributes = {}) {
  auto control = std::make_unique<T>();
  control->ApplyAttributeList(attributes);
  return control;
}

template <typename T = ui::Control>
T* AddChild(ui::Box& parent, std::wstring_view attributes = {}) {
  std::unique_ptr<T> child = MakeControl<T>(attributes);
  T* const added = child.get();
  parent.Add(std::move(child));
  return added;
}

// Wants the room of 100 x 10 pixels of text, which wraps when the control has a fixed width.
class TextControl : public ui::Control {
 public:
  TextControl() { ApplyAttributeList(L"width='auto' height='auto'"); }

  ui::Size EstimateTextSize(ui::Size /*available*/, bool& estimate_again) override {
    ++measurements;
    estimate_again = measureAlways;
    const int width = GetFixedWidth() > 0 ? GetFixedWidth() : 100;
    return {width, 10 * ((100 + width - 1) / width)};
  }

  int measurements = 0;
  bool measureAlways = false;
};

// Counts its activations.
class Clickable : public ui::Control {
 public:
  void Activate() override { ++activations; }

  int activations = 0;
};

}  // namespace test
