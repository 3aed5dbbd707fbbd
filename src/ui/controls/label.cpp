// Label: reads the text attributes, measures the text and paints it.
#include "ui/controls/label.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/string_util.h"
#include "ui/core/attribute.h"
#include "ui/core/global_manager.h"
#include "ui/core/window.h"
#include "ui/render/render_factory.h"
#include "ui/resources/dpi_manager.h"
#include "ui/resources/language_table.h"

namespace ui {
namespace {

using enum ControlStateType;

// Every word found anywhere in `words` counts, in this order. So "vcenter" is also "center", which skins rely on.
UINT Align(UINT style, std::wstring_view words) {
  static constexpr struct {
    std::wstring_view word;
    UINT clear;
    UINT set;
  } kAlignments[] = {
      {L"left", DT_CENTER | DT_RIGHT | DT_VCENTER, DT_LEFT}, {L"center", DT_RIGHT, DT_CENTER},
      {L"right", DT_CENTER | DT_VCENTER, DT_RIGHT},          {L"top", DT_VCENTER | DT_BOTTOM, DT_TOP},
      {L"vcenter", DT_BOTTOM, DT_CENTER | DT_VCENTER},       {L"bottom", DT_VCENTER, DT_BOTTOM},
  };
  for (const auto& [word, clear, set] : kAlignments) {
    if (words.find(word) != std::wstring_view::npos) style = (style & ~clear) | set;
  }
  return style;
}

int LongestLine(std::wstring_view text) {
  size_t longest = 0;
  for (const std::wstring& line : base::SplitStringToList(text, L"\n")) longest = std::max(longest, line.size());
  return static_cast<int>(longest);
}

Size MeasureText(const Window* window, std::wstring_view text, std::wstring_view font_id, UINT style, int width) {
  if (IRenderContext* context = window ? window->GetRenderContext() : nullptr) {
    return context->MeasureText(text, font_id, style, width).GetSize();
  }
  // Animations and drop-downs ask for a size before there is a window.
  const IRenderFactory* factory = GlobalManager::GetRenderFactory();
  return factory ? factory->CreateRenderContext()->MeasureText(text, font_id, style, width).GetSize() : Size{};
}

}  // namespace

template <typename Base>
LabelTemplate<Base>::LabelTemplate() {
  textColors_[kNormal] = GlobalManager::GetDefaultTextColor();
  textColors_[kDisabled] = GlobalManager::GetDefaultDisabledTextColor();
  if constexpr (!std::is_same_v<Base, Box>) {
    this->SetFixedWidth(kAuto);
    this->SetFixedHeight(kAuto);
  }
}

template <typename Base>
std::wstring LabelTemplate<Base>::GetText() const {
  return text_.empty() && !textId_.empty() ? LanguageTable::GetInstance().GetString(textId_) : text_;
}

template <typename Base>
void LabelTemplate<Base>::SetText(std::wstring_view text) {
  if (text == text_) return;
  text_ = text;
  this->RelayoutOrInvalidate();
}

template <typename Base>
void LabelTemplate<Base>::SetTextId(std::wstring_view id, bool clear_text) {
  if (id == textId_ && !clear_text) return;
  textId_ = id;
  if (clear_text) text_.clear();
  this->RelayoutOrInvalidate();
}

template <typename Base>
std::string LabelTemplate<Base>::GetUTF8Text() const {
  return base::WideToUtf8(GetText());
}

template <typename Base>
void LabelTemplate<Base>::SetUTF8Text(std::string_view text) {
  SetText(base::Utf8ToWide(text));
}

template <typename Base>
void LabelTemplate<Base>::SetUTF8TextId(std::string_view id, bool clear_text) {
  SetTextId(base::Utf8ToWide(id), clear_text);
}

template <typename Base>
void LabelTemplate<Base>::SetFont(std::wstring_view id) {
  fontId_ = id;
  this->Invalidate();
}

template <typename Base>
void LabelTemplate<Base>::SetStateTextColor(ControlStateType state, std::wstring_view color) {
  if (state == kHot) this->GetAnimationManager().SetFadeHot(true);
  textColors_[state] = color;
  this->Invalidate();
}

template <typename Base>
void LabelTemplate<Base>::SetTextPadding(const Rect& padding) {
  textPadding_ = DpiManager::GetInstance().ScaleRect(padding);
  this->RelayoutOrInvalidate();
}

template <typename Base>
void LabelTemplate<Base>::SetSingleLine(bool single_line) {
  if (std::exchange(singleLine_, single_line) != single_line) this->Invalidate();
}

template <typename Base>
void LabelTemplate<Base>::SetLineLimit(bool line_limit) {
  if (std::exchange(lineLimit_, line_limit) != line_limit) this->Invalidate();
}

template <typename Base>
ITextEffect* LabelTemplate<Base>::EnsureTextEffect() {
  const IRenderFactory* factory = GlobalManager::GetRenderFactory();
  if (!textEffect_ && factory) textEffect_ = factory->CreateTextEffect();
  return textEffect_.get();
}

template <typename Base>
void LabelTemplate<Base>::SetTextOutline(std::wstring_view inner_color, std::wstring_view outer_color, int width,
                                         bool gradient) {
  if (!EnsureTextEffect()) return;
  textEffect_->SetOutline(GlobalManager::GetTextColor(inner_color), GlobalManager::GetTextColor(outer_color), width,
                          gradient);
}

template <typename Base>
void LabelTemplate<Base>::SetTextGradient(std::wstring_view start_color, std::wstring_view end_color, float width_share,
                                          float height_share) {
  if (!EnsureTextEffect()) return;
  textEffect_->SetGradientFill(GlobalManager::GetTextColor(start_color), GlobalManager::GetTextColor(end_color),
                               width_share, height_share);
}

template <typename Base>
void LabelTemplate<Base>::SetTextEffectSpacing(int spacing) {
  if (textEffect_) textEffect_->SetCharSpacing(spacing);
}

// "start colour,end colour,width share,height share[,spacing]"
template <typename Base>
void LabelTemplate<Base>::ApplyGradient(std::wstring_view items) {
  const std::vector<std::wstring> item = base::SplitStringToList(items, L",");
  if (item.size() < 4) return;
  SetTextGradient(item[0], item[1], static_cast<float>(ParseDouble(item[2])), static_cast<float>(ParseDouble(item[3])));
  if (item.size() == 5) SetTextEffectSpacing(ParseInt(item[4]));
}

// "inner colour,outer colour,width[,gradient]"
template <typename Base>
void LabelTemplate<Base>::ApplyOutline(std::wstring_view items) {
  const std::vector<std::wstring> item = base::SplitStringToList(items, L",");
  if (item.size() < 3) return;
  const bool two_colors = item.size() > 3 && (item[3] == L"false" || item[3] == L"0");
  SetTextOutline(item[0], item[1], ParseInt(item[2]), !two_colors);
}

template <typename Base>
void LabelTemplate<Base>::SetAttribute(std::wstring_view name, std::wstring_view value) {
  using Text = std::wstring_view;
  static constexpr Attribute<LabelTemplate> kAttributes[] = {
      {L"align", [](LabelTemplate& label, Text text) { label.textStyle_ = Align(label.textStyle_, text); }},
      {L"endellipsis",
       [](LabelTemplate& label, Text text) {
         label.textStyle_ = (label.textStyle_ & ~DT_END_ELLIPSIS) | (ParseBool(text) ? DT_END_ELLIPSIS : 0);
       }},
      {L"linelimit", &LabelTemplate::SetLineLimit},
      {L"singleline", &LabelTemplate::SetSingleLine},
      {L"text", &LabelTemplate::SetText},
      {L"textid", [](LabelTemplate& label, Text text) { label.SetTextId(text); }},
      {L"font", &LabelTemplate::SetFont},
      {L"textpadding", &LabelTemplate::SetTextPadding},
      {L"gradient_text", &LabelTemplate::ApplyGradient},
      {L"gradient_outline", &LabelTemplate::ApplyOutline},
  };
  if (const auto state = ParseStateAttribute(name, L"", L"textcolor")) return SetStateTextColor(*state, value);
  if (!ApplyAttribute(kAttributes, *this, name, value)) Base::SetAttribute(name, value);
}

template <typename Base>
void LabelTemplate<Base>::Activate() {
  if (this->CanActivate() && this->GetWindow()) this->RaiseEvent(EventType::Click);
}

template <typename Base>
Size LabelTemplate<Base>::EstimateTextSize(Size available, bool& estimate_again) {
  const std::wstring text = GetText();
  if (text.empty()) return {};
  const auto measure = [&](int width) { return MeasureText(this->GetWindow(), text, fontId_, GetTextStyle(), width); };
  const Size fixed = this->GetFixedSize();
  const Size padding{textPadding_.left + textPadding_.right, textPadding_.top + textPadding_.bottom};

  Size size = measure(std::max(fixed.cx, 0));
  if (!singleLine_ && fixed == Size{kAuto, kAuto} && this->GetMaxSize().cx == kStretch) {
    // Such a text wraps at whatever width the layout has to offer.
    estimate_again = true;
    if (const int limit = available.cx - padding.cx; size.cx > limit) size = {limit, measure(limit).cy};
  }

  Size result;
  if (this->IsAutoSized()) result.cx = size.cx + padding.cx;
  if (fixed.cy == kAuto) result.cy = size.cy + padding.cy;
  if (textEffect_) {
    result.cx += textEffect_->GetCharSpacing() * (singleLine_ ? static_cast<int>(text.size()) : LongestLine(text));
  }
  return result;
}

template <typename Base>
void LabelTemplate<Base>::PaintText(IRenderContext& context) {
  const std::wstring text = GetText();
  if (text.empty()) return;
  const auto draw = [&](ControlStateType state, int opacity) {
    const Color color = GlobalManager::GetTextColor(textColors_[state]);
    if (textEffect_) {
      context.DrawTextWithEffect(GetTextRect(), text, color, fontId_, GetTextStyle(), *textEffect_, lineLimit_);
    } else {
      context.DrawText(GetTextRect(), text, color, fontId_, GetTextStyle(), static_cast<uint8_t>(opacity), lineLimit_);
    }
  };

  ControlStateType state = this->GetState();
  if (state == kPushed && textColors_[kPushed].empty()) state = kHot;
  if (textColors_[state].empty()) state = kNormal;

  const std::optional<int> hot_alpha = this->GetHotFadeAlpha();
  // A control that was disabled under the mouse still has its hot alpha.
  const bool fades = hot_alpha && textColors_.HasHotColor() && state != kPushed && this->GetState() != kDisabled;
  if (!fades) return draw(state, kOpaque);
  if (!textColors_[kNormal].empty()) draw(kNormal, kOpaque);
  if (*hot_alpha > 0) draw(kHot, *hot_alpha);
}

template class LabelTemplate<Control>;
template class LabelTemplate<Box>;

}  // namespace ui
