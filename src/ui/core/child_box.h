// ChildBox: a box that fills itself from the skin fragment that its "xmlfile" attribute names.
#pragma once

#include <string>
#include <string_view>

#include "ui/core/box.h"

namespace ui {

class ChildBox : public Box {
 public:
  // Builds the fragment, once. One that cannot be built leaves the box empty.
  void Init() override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;

 private:
  std::wstring xmlFile_;  // Until it has been built.
};

}  // namespace ui
