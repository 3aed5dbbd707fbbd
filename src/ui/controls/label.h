// Label: the text of a control, with its font, colours, alignment and effects.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "ui/core/box.h"
#include "ui/render/text_effect.h"

namespace ui {

// `Base` is Control or Box. A Label starts out sized to its text, a LabelBox stretches like any box.
template <typename Base>
class LabelTemplate : public Base {
 public:
  LabelTemplate();

  // The literal text or, while that is empty, the language text of the id.
  virtual std::wstring GetText() const;
  virtual void SetText(std::wstring_view text);
  virtual std::wstring GetTextId() const { return textId_; }
  // `clear_text` drops the literal text, which would hide the id's.
  virtual void SetTextId(std::wstring_view id, bool clear_text = false);
  virtual std::string GetUTF8Text() const;
  virtual void SetUTF8Text(std::string_view text);
  virtual void SetUTF8TextId(std::string_view id, bool clear_text = false);

  // An id of the font table; empty for the default font.
  const std::wstring& GetFont() const { return fontId_; }
  void SetFont(std::wstring_view id);
  // Names of the colour table. A hot colour turns the hot fade on.
  const std::wstring& GetStateTextColor(ControlStateType state) const { return textColors_[state]; }
  void SetStateTextColor(ControlStateType state, std::wstring_view color);
  // The setter takes 96-DPI pixels.
  const Rect& GetTextPadding() const { return textPadding_; }
  void SetTextPadding(const Rect& padding);
  // DT_ flags. DT_SINGLELINE follows SetSingleLine, whatever the style says.
  UINT GetTextStyle() const { return singleLine_ ? textStyle_ | DT_SINGLELINE : textStyle_ & ~DT_SINGLELINE; }
  void SetTextStyle(UINT style) { textStyle_ = style; }
  void SetSingleLine(bool single_line);
  // Leaves out a last line that fits only in part.
  void SetLineLimit(bool line_limit);

  // See ITextEffect. These do not repaint, and a spacing needs an outline or a gradient first.
  virtual void SetTextOutline(std::wstring_view inner_color, std::wstring_view outer_color, int width, bool gradient);
  virtual void SetTextGradient(std::wstring_view start_color, std::wstring_view end_color, float width_share,
                               float height_share);
  virtual void SetTextEffectSpacing(int spacing);

  // Raises EventType::Click.
  void Activate() override;
  Size EstimateTextSize(Size available, bool& estimate_again) override;
  bool HasHotState() const override { return textColors_.HasHotColor() || Base::HasHotState(); }
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;

 protected:
  Rect GetTextRect() const { return this->GetItemRect().Deflated(textPadding_); }
  void PaintText(IRenderContext& context) override;

 private:
  void ApplyGradient(std::wstring_view items);
  void ApplyOutline(std::wstring_view items);
  // Null without a render factory.
  ITextEffect* EnsureTextEffect();

  std::wstring text_;
  std::wstring textId_;
  std::wstring fontId_;
  UINT textStyle_ = DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS;
  bool singleLine_ = true;
  bool lineLimit_ = false;
  Rect textPadding_{};
  StateColorMap textColors_;
  std::unique_ptr<ITextEffect> textEffect_;
};

extern template class LabelTemplate<Control>;
extern template class LabelTemplate<Box>;

using Label = LabelTemplate<Control>;
using LabelBox = LabelTemplate<Box>;

}  // namespace ui
