// The part of a skin file that makes no controls: the root's attributes, and fonts, colours and classes.
#include "ui/core/skin_declarations.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <utility>

#include "ui/core/attribute.h"
#include "ui/core/global_manager.h"
#include "ui/core/window.h"
#include "ui/core/window/native_geometry.h"
#include "ui/resources/dpi_manager.h"
#include "ui/resources/language_table.h"
#include "ui/resources/skin_values.h"

namespace ui {
namespace {

using Text = std::wstring_view;

Text ValueOf(const XmlMarkupNode& element, Text attribute) {
  return element.GetAttributeValue(attribute).value_or(L"");
}

Rect ParseScaledRect(Text value) { return DpiManager::GetInstance().ScaleRect(ParseRect(value)); }

Size ParseScaledSize(Text value) { return DpiManager::GetInstance().ScaleSize(ParseSize(value)); }

// How much larger than its content the shadow makes the window.
Size GetShadowSize(const Window& window) { return Rect{}.Inflated(window.GetShadowCorner()).GetSize(); }

// Zero stands for "not given", with or without a shadow.
int AddUnlessZero(int length, int addition) { return length == 0 ? 0 : length + addition; }

Size ParseSizeLimit(const Window& window, Text value) {
  const Size limit = ParseScaledSize(value);
  const Size shadow = GetShadowSize(window);
  return {AddUnlessZero(limit.cx, shadow.cx), AddUnlessZero(limit.cy, shadow.cy)};
}

void SetSize(Window& window, Text value) {
  const Size size = ParseSize(value);
  window.SetInitSize(size.cx, size.cy);
}

void ExpandOverOwner(Window& window, Text value) {
  const HWND owner_handle = ::GetAncestor(::GetWindow(window.GetHWND(), GW_OWNER), GA_ROOT);
  const Window* const owner = GlobalManager::GetWindowByHandle(owner_handle);
  if (!owner) return;
  const Rect content = WindowRectOf(owner_handle).Deflated(owner->GetShadowCorner());
  const Size inset = ParseSize(value);
  window.SetInitSize(content.Width() - inset.cx, content.Height() - inset.cy, /*dpi_scale=*/false);
}

void SetHeightPercent(Window& window, Text value) {
  WindowMetrics& metrics = window.GetMetrics();
  metrics.heightPercent = ParseDouble(value);

  const Size shadow = GetShadowSize(window);
  const Rect work_area = MonitorOf(window.GetHWND(), MONITOR_DEFAULTTOPRIMARY).workArea;
  int height = static_cast<int>(std::clamp<double>(work_area.Height() * metrics.heightPercent, 0, SHRT_MAX));
  if (metrics.minSize.cy != 0) height = std::max(height, metrics.minSize.cy - shadow.cy);
  if (metrics.maxSize.cy != 0) height = std::min(height, metrics.maxSize.cy - shadow.cy);
  window.SetInitSize(AddUnlessZero(metrics.initSize.cx, -shadow.cx), height, /*dpi_scale=*/false);
}

void SetTitle(Window& window, Text id) {
  ::SetWindowTextW(window.GetHWND(), LanguageTable::GetInstance().GetString(id).c_str());
}

template <Rect WindowMetrics::*field>
void SetScaledRect(Window& window, Text value) {
  window.GetMetrics().*field = ParseScaledRect(value);
}

template <Size WindowMetrics::*field>
void SetSizeLimit(Window& window, Text value) {
  window.GetMetrics().*field = ParseSizeLimit(window, value);
}

constexpr Attribute<Window> kWindowAttributes[] = {
    {L"size", &SetSize},
    {L"expand", &ExpandOverOwner},
    {L"heightpercent", &SetHeightPercent},
    {L"mininfo", &SetSizeLimit<&WindowMetrics::minSize>},
    {L"maxinfo", &SetSizeLimit<&WindowMetrics::maxSize>},
    {L"edging", &SetScaledRect<&WindowMetrics::edging>},
    {L"caption", &SetScaledRect<&WindowMetrics::captionRect>},
    {L"alphafixcorner", &SetScaledRect<&WindowMetrics::alphaFixCorner>},
    {L"custom_shadow", &SetScaledRect<&WindowMetrics::alphaFixCorner>},
    {L"sizebox", [](Window& window, Text value) { window.GetMetrics().sizeBox = ParseRect(value); }},
    {L"roundcorner", [](Window& window, Text value) { window.GetMetrics().roundCorner = ParseScaledSize(value); }},
    {L"textid", &SetTitle},
    {L"shadowattached", [](Window& window, Text value) { window.GetShadow().SetAttached(ParseBool(value)); }},
    {L"shadowimage", [](Window& window, Text value) { window.GetShadow().SetImage(value); }},
    {L"shadowcorner", [](Window& window, Text value) { window.GetShadow().SetShadowCorner(ParseRect(value)); }},
};

// The attribute list that a "Class" element stands for. Its "value" is a ready-made piece of such a list, which is why
// a control's own "value" is written "_value".
std::wstring ToAttributeList(const XmlMarkupNode& element) {
  std::wstring list;
  for (const auto& [name, value] : element.GetAttributes()) {
    if (name == L"value") {
      list += value;
    } else if (name != L"name") {
      list += L" " + (name == L"_value" ? L"value" : name) + L"=\"" + value + L"\"";
    }
  }
  return std::wstring(SkipBlanks(list));
}

void AddFont(const XmlMarkupNode& element, Text face) {
  FontDescription font{.faceName = std::wstring(face),
                       .bold = ParseBool(ValueOf(element, L"bold")),
                       .underline = ParseBool(ValueOf(element, L"underline")),
                       .italic = ParseBool(ValueOf(element, L"italic"))};
  if (const auto size = element.GetAttributeValue(L"size")) font.size = ParseInt(*size);
  GlobalManager::AddFont(ValueOf(element, L"id"), std::move(font), ParseBool(ValueOf(element, L"default")));
}

void ApplyGlobal(const XmlMarkupNode& root) {
  for (const auto& [name, value] : root.GetAttributes()) {
    if (name == L"defaultfontcolor") GlobalManager::SetDefaultTextColor(value);
    if (name == L"disabledfontcolor") GlobalManager::SetDefaultDisabledTextColor(value);
  }
  for (XmlMarkupNode element = root.GetChild(); element; element = element.GetSibling()) {
    const Text name = ValueOf(element, L"name");
    if (name.empty()) continue;
    const std::wstring& kind = element.GetName();
    if (kind == L"Font") AddFont(element, name);
    if (kind == L"Class") GlobalManager::AddClass(name, ToAttributeList(element));
    if (kind == L"TextColor") GlobalManager::AddTextColor(name, ParseColor(ValueOf(element, L"value")));
  }
}

void ApplyWindow(const XmlMarkupNode& root, Window& window) {
  if (window.GetHWND()) {
    for (const auto& [name, value] : root.GetAttributes()) ApplyAttribute(kWindowAttributes, window, name, value);
  }
  for (XmlMarkupNode element = root.GetChild(); element; element = element.GetSibling()) {
    if (element.GetName() == L"Class") window.AddClass(ValueOf(element, L"name"), ToAttributeList(element));
  }
}

}  // namespace

bool IsDeclaration(const XmlMarkupNode& element) {
  const std::wstring& name = element.GetName();
  return name == L"Image" || name == L"Font" || name == L"Class" || name == L"TextColor";
}

void ApplyDeclarations(const XmlMarkupNode& root, Window& window) {
  if (root.GetName() == L"Global") ApplyGlobal(root);
  if (root.GetName() == L"Window") ApplyWindow(root, window);
}

}  // namespace ui
