// ChildBox: builds its fragment when it is attached.
#include "ui/core/child_box.h"

#include <utility>

#include "ui/core/attribute.h"
#include "ui/core/global_manager.h"

namespace ui {
namespace {

// Skins are downloaded, and a fragment may name itself. A child box beyond these limits stays empty.
constexpr int kMaxNesting = 8;
constexpr int kMaxNestedFragments = 1000;

}  // namespace

void ChildBox::Init() {
  // Init runs again for every ancestor that is attached, and must not add a copy each time.
  const std::wstring file = std::exchange(xmlFile_, {});
  if (file.empty()) return;

  // Adding a fragment attaches it, so the child boxes inside it are filled from within this call.
  static int nesting = 0;
  static int fragments = 0;
  if (nesting == 0) fragments = 0;

  std::unique_ptr<Box> fragment;
  if (nesting < kMaxNesting && ++fragments <= kMaxNestedFragments) fragment = GlobalManager::CreateBox(file);
  if (!fragment) return RemoveAll();
  ++nesting;
  Add(std::move(fragment));
  --nesting;
}

void ChildBox::SetAttribute(std::wstring_view name, std::wstring_view value) {
  static constexpr Attribute<ChildBox> kAttributes[] = {{L"xmlfile", &ChildBox::xmlFile_}};
  if (!ApplyAttribute(kAttributes, *this, name, value)) Box::SetAttribute(name, value);
}

}  // namespace ui
