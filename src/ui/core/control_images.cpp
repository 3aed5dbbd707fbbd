// Control: choosing, finding, loading and drawing its pictures.
#include "base/string_util.h"
#include "ui/core/control.h"
#include "ui/core/global_manager.h"
#include "ui/core/window.h"

namespace ui {
namespace {

bool IsRelativePath(std::wstring_view path) { return !path.starts_with(L'\\') && path.find(L':') != 1; }

// "logo_zh_CN.png" for "logo.png", where the skin has such a file.
std::wstring PreferLanguageVariant(const std::wstring& path) {
  const std::wstring language = GlobalManager::GetLanguage();
  const size_t extension = path.rfind(L'.');
  if (language.empty() || extension == std::wstring::npos) return path;
  const std::wstring variant = std::wstring(path).insert(extension, L"_" + language);
  return GlobalManager::GetResourceReader().Exists(variant) ? variant : path;
}

}  // namespace

void Control::SetBkImage(std::wstring_view image) {
  bkImage_.Set(image);
  RelayoutOrInvalidate();
}

const std::wstring& Control::GetStateImage(ControlStateType state) const {
  return stateImages_[StateImageType::kBackground][state].attribute.simpleImageString;
}

void Control::SetStateImage(ControlStateType state, std::wstring_view image) {
  if (state == ControlStateType::kHot) animations_.SetFadeHot(true);
  stateImages_.SetImage(StateImageType::kBackground, state, image);
  RelayoutOrInvalidate();
}

void Control::SetForeStateImage(ControlStateType state, std::wstring_view image) {
  if (state == ControlStateType::kHot) animations_.SetFadeHot(true);
  stateImages_.SetImage(StateImageType::kForeground, state, image);
  Invalidate();
}

Image* Control::GetSizingImage() {
  Image& background = bkImage_.GetImage();
  return background.HasFile() ? &background : stateImages_.GetEstimateImage(StateImageType::kBackground);
}

std::wstring Control::GetImagePath(const Image& image) const {
  std::wstring path = image.attribute.imageString;
  if (IsRelativePath(path)) {
    if (GetWindow()) path.insert(0, GetWindow()->GetResourcePath());
    path.insert(0, GlobalManager::GetResourceRoot());
  }
  path = base::NormalizeFilePath(path);
  return bkImageAdaptLanguage_ ? PreferLanguageVariant(path) : path;
}

void Control::ResolveImage(Image& image) const {
  if (!image.imageInfo && image.HasFile()) image.imageInfo = GlobalManager::GetImage(GetImagePath(image));
}

bool Control::DrawImage(IRenderContext& context, Image& image, std::wstring_view modify, int fade) {
  if (!image.HasFile()) return false;
  ResolveImage(image);
  if (!image.imageInfo) {
    // Or every paint would search for the file again.
    image.attribute.Init();
    return false;
  }
  bkImage_.StartIfDue();
  image.Draw(context, paintRect_, itemRect_, modify, fade);
  return true;
}

void Control::LoadImages() {
  Image& image = bkImage_.GetImage();
  if (!image.imageInfo && image.HasFile()) image.imageInfo = GlobalManager::GetCachedImage(GetImagePath(image));
}

void Control::UnloadImages() { bkImage_.Unload(); }

void Control::ListImagesToLoad(std::vector<std::wstring>& paths) const {
  const auto add = [&](const Image& image) {
    if (!image.imageInfo && image.HasFile()) paths.push_back(GetImagePath(image));
  };
  add(bkImage_.GetImage());
  for (const StateImageType type : {StateImageType::kBackground, StateImageType::kForeground}) {
    for (const ControlStateType state :
         {ControlStateType::kNormal, ControlStateType::kHot, ControlStateType::kDisabled}) {
      add(stateImages_[type][state]);
    }
  }
}

void Control::ClearImages() {
  stateImages_.ClearCache();
  bkImage_.Unload();
  bkImage_.GetImage().ClearCache();
  cacheDirty_ = true;
}

}  // namespace ui
