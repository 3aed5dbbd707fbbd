// A control that keeps a record of what its window does to it, and the fixture that builds it from skins.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/ui/ui_fixture.h"

namespace test {

// An event, by the name of the control that it was sent to.
struct Heard {
  std::wstring name;
  ui::EventType type;

  bool operator==(const Heard&) const = default;
  friend void PrintTo(const Heard& heard, std::ostream* out) {
    *out << base::WideToUtf8(heard.name) << ':' << static_cast<int>(heard.type);
  }
};
using Log = std::vector<Heard>;

// The attribute "kind" makes it pass for a "button", an "edit" or a "scrollbar".
class Probe : public ui::Control {
 public:
  explicit Probe(Log& log) : log_(log) {}

  void SetAttribute(std::wstring_view name, std::wstring_view value) override {
    if (name == L"kind") kind_ = value;
    Control::SetAttribute(name, value);
  }
  bool IsButton() const override { return kind_ == L"button"; }
  bool WantsTabKey() const override { return kind_ == L"edit"; }
  bool ReleasesOnFocusLoss() const override { return kind_ == L"scrollbar"; }
  void Activate() override { RaiseEvent(ui::EventType::Click); }

  void DispatchEvent(ui::EventArgs* event) override {
    if (event->type != ui::EventType::Resize) {
      log_.push_back({GetName(), event->type});
      lastEvent = *event;
    }
    Control::DispatchEvent(event);
  }
  void Paint(ui::IRenderContext& context, const ui::Rect& dirty) override {
    paints.push_back(dirty);
    Control::Paint(context, dirty);
  }

  ui::EventArgs lastEvent;
  std::vector<ui::Rect> paints;

 private:
  Log& log_;
  std::wstring kind_;
};

// Holds the log in a base of its own, so that it outlives the windows.
struct LogHolder {
  Log log_;
};

class ProbeTest : protected LogHolder, public UiTest {
 protected:
  ProbeTest() { SetCreateControl(MakeProbes()); }

  ui::CreateControlCallback MakeProbes() {
    return [this](std::wstring_view name) { return name == L"Probe" ? std::make_unique<Probe>(log_) : nullptr; };
  }
  // "a" on the left half and "b" on the right half of a 200 x 100 window.
  void OpenPair(const std::string& a_attributes = "") {
    OpenContent(R"(<HBox name="root"><Probe name="a" )" + a_attributes + R"(/><Probe name="b"/></HBox>)");
  }
  Log TakeLog() { return std::exchange(log_, {}); }
  const ui::EventArgs& LastEvent(std::wstring_view name) const { return Find<Probe>(name).lastEvent; }

  static constexpr ui::Point kInA{50, 40};
  static constexpr ui::Point kInB{150, 60};
};

}  // namespace test
