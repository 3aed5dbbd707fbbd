// The drop shadow that a layered window draws around its content.
#include "ui/core/shadow.h"

#include <utility>

#include "ui/render/render_context.h"
#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

constexpr wchar_t kDefaultImage[] = L"file='../public/bk_shadow.png' corner='30,30,30,30'";
constexpr Rect kDefaultCorner{14, 14, 14, 14};
// Follows the curve of the default image.
constexpr Size kContentRound{3, 3};

// Stretch and auto are no lengths, and stay what they are.
int AddMargins(int length, int margins) { return length > 0 ? length + margins : length; }

}  // namespace

void ShadowBox::Paint(IRenderContext& context, const Rect& dirty) {
  const Rect content = GetContentRect();
  if (content.Intersection(dirty) != dirty) return Box::Paint(context, dirty);

  // The content covers the shadow but for its cut corners, which a repaint would otherwise leave as holes.
  const auto [width, height] = contentRound_;
  const Rect corners[] = {{content.left, content.top, content.left + width, content.top + height},
                          {content.right - width, content.top, content.right, content.top + height},
                          {content.left, content.bottom - height, content.left + width, content.bottom},
                          {content.right - width, content.bottom - height, content.right, content.bottom}};
  for (const Rect& corner : corners) {
    const Rect part = corner.Intersection(dirty);
    if (part.IsEmpty()) continue;
    const AutoClip clip(context, part);
    Box::Paint(context, part);
  }
}

Shadow::Shadow() : image_(kDefaultImage) { SetShadowCorner(kDefaultCorner); }

void Shadow::SetImage(std::wstring_view image) {
  image_ = image;
  useDefaultImage_ = false;
}

void Shadow::SetShadowCorner(const Rect& corner) {
  unscaledCorner_ = corner;
  savedCorner_ = DpiManager::GetInstance().ScaleRect(corner);
}

std::unique_ptr<Control> Shadow::AttachShadow(std::unique_ptr<Control> root) {
  if (!attached_ || !root) return root;

  auto box = std::make_unique<ShadowBox>();
  shadowBox_ = box.get();
  const Rect corner = GetShadowCorner();
  box->GetLayout()->SetPadding(corner, /*dpi_scale=*/false);
  box->SetFixedWidth(AddMargins(root->GetFixedWidth(), corner.left + corner.right), /*arrange=*/true,
                     /*dpi_scale=*/false);
  box->SetFixedHeight(AddMargins(root->GetFixedHeight(), corner.top + corner.bottom), /*dpi_scale=*/false);
  ShapeContent(*root);
  box->Add(std::move(root));
  box->SetBkImage(image_);
  return box;
}

void Shadow::SetMaximized(bool maximized) {
  Box* const box = GetShadowBox();
  if (!box) return;
  maximized_ = maximized;
  box->GetLayout()->SetPadding(GetShadowCorner(), /*dpi_scale=*/false);
  if (Control* content = box->GetItemAt(0)) ShapeContent(*content);
}

void Shadow::OnDpiChanged() {
  Box* const box = GetShadowBox();
  if (!box) return;
  SetShadowCorner(unscaledCorner_);
  box->GetLayout()->SetPadding(GetShadowCorner(), /*dpi_scale=*/false);
}

Box* Shadow::GetShadowBox() const { return attached_ && shadowBox_ ? shadowBox_->AsBox() : nullptr; }

void Shadow::ShapeContent(Control& content) const {
  if (!useDefaultImage_) return;
  const Size round = maximized_ ? Size{} : kContentRound;
  content.SetBorderRound(round);
  if (auto* const box = dynamic_cast<ShadowBox*>(shadowBox_.get())) {
    box->SetContentRound(DpiManager::GetInstance().ScaleSize(round));
  }
}

}  // namespace ui
