// Turns a skin file into a tree of controls.
#pragma once

#include <memory>
#include <string_view>

#include "ui/core/box.h"
#include "ui/core/control_factory.h"
#include "ui/resources/xml_markup.h"

namespace ui {

// Keeps its document, so one builder can build any number of copies. With a window, the attributes and declarations of
// a "Window" or "Global" root are applied too; without one only the controls are made. UI thread only.
class WindowBuilder {
 public:
  // Skins are downloaded. A build fails when, included files and all, it nests deeper or reads more elements.
  static constexpr int kMaxDepth = 128;
  static constexpr int kMaxElements = 20'000;

  // Enters an element name in the table of built-in controls, which starts with those of ui/core.
  static void RegisterControl(std::wstring_view name, ControlFactory factory);
  template <typename T>
  static void RegisterControl(std::wstring_view name) {
    RegisterControl(name, [] { return std::make_unique<T>(); });
  }
  // Null for a name that is not in the table.
  static std::unique_ptr<Control> CreateBuiltinControl(std::wstring_view name);

  // `xml` is the document itself when it starts with "<", else a path relative to the resource root.
  bool Load(std::wstring_view xml);

  // Load, then CreateFromMarkup.
  std::unique_ptr<Control> Create(std::wstring_view xml, const CreateControlCallback& callback = {},
                                  Window* window = nullptr);
  // The document's root control; null when it has none.
  std::unique_ptr<Control> CreateFromMarkup(const CreateControlCallback& callback = {}, Window* window = nullptr) const;
  // Adds the document's top-level controls to `parent`, for its window.
  bool AddToBox(Box& parent, const CreateControlCallback& callback = {}) const;
  // Gives `box` the attributes and children of the document's root control, whose element name plays no part.
  bool FillBox(Box& box, const CreateControlCallback& callback = {}) const;

 private:
  class Build;

  XmlMarkup markup_;
};

}  // namespace ui
