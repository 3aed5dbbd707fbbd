// The picture and the colour that a control shows in each of its states.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/render/image.h"

namespace ui {

enum class ControlStateType { kNormal, kHot, kPushed, kDisabled };
constexpr size_t kControlStateCount = 4;

enum class StateImageType { kBackground, kForeground, kSelectedBackground, kSelectedForeground };
constexpr size_t kStateImageTypeCount = 4;

// What the state pictures and colours need of the control that owns them.
class IStateOwner {
 public:
  // How far the hot look covers the normal one, 0 to 255; nothing when the control has no hot fade.
  virtual std::optional<int> GetHotFadeAlpha() const = 0;
  // Loads the image if need be and draws it into the control. `fade` may be kImageOwnFade.
  virtual bool DrawImage(IRenderContext& context, Image& image, std::wstring_view modify, int fade) = 0;

 protected:
  ~IStateOwner() = default;
};

// One picture for each state. Paints nothing until it has an owner.
class StateImage {
 public:
  void SetControl(IStateOwner* control) { control_ = control; }

  Image& operator[](ControlStateType state) { return images_[static_cast<size_t>(state)]; }
  const Image& operator[](ControlStateType state) const { return images_[static_cast<size_t>(state)]; }

  bool HasHotImage() const { return (*this)[ControlStateType::kHot].HasFile(); }
  // The first state's picture that names a file, or null.
  Image* GetEstimateImage();

  // Pushed falls back to hot, and hot and disabled to normal.
  bool PaintStatusImage(IRenderContext& context, ControlStateType state, std::wstring_view modify = {});
  void ClearCache();

 private:
  bool PaintHotFade(IRenderContext& context, int hot_alpha, std::wstring_view modify);

  IStateOwner* control_ = nullptr;
  std::array<Image, kControlStateCount> images_;
};

class StateImageMap {
 public:
  void SetControl(IStateOwner* control);

  StateImage& operator[](StateImageType type) { return images_[static_cast<size_t>(type)]; }
  const StateImage& operator[](StateImageType type) const { return images_[static_cast<size_t>(type)]; }

  void SetImage(StateImageType type, ControlStateType state, std::wstring_view image_string);
  // Of any type.
  bool HasHotImage() const;
  Image* GetEstimateImage(StateImageType type) { return (*this)[type].GetEstimateImage(); }

  bool PaintStatusImage(IRenderContext& context, StateImageType type, ControlStateType state,
                        std::wstring_view modify = {});
  void ClearCache();

 private:
  std::array<StateImage, kStateImageTypeCount> images_;
};

// One colour name for each state.
class StateColorMap {
 public:
  void SetControl(const IStateOwner* control) { control_ = control; }

  std::wstring& operator[](ControlStateType state) { return colors_[static_cast<size_t>(state)]; }
  const std::wstring& operator[](ControlStateType state) const { return colors_[static_cast<size_t>(state)]; }

  bool HasHotColor() const { return !(*this)[ControlStateType::kHot].empty(); }

  // Falls back as StateImage does.
  void PaintStatusColor(IRenderContext& context, const Rect& rect, ControlStateType state) const;

 private:
  const IStateOwner* control_ = nullptr;
  std::array<std::wstring, kControlStateCount> colors_;
};

}  // namespace ui
