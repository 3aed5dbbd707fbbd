// The fonts that the launcher carries, and where Windows keeps them.
#pragma once

#include <string>

struct BuiltInFont {
  int resourceId;  // Of the type "FONTS".
  const wchar_t* fileName;
  const wchar_t* faceName;
};

inline constexpr BuiltInFont kLomaRegular{138, L"LomaN.ttf", L"Loma"};
inline constexpr BuiltInFont kLomaBold{139, L"LomaB.ttf", L"Loma Bold"};
inline constexpr BuiltInFont kHanSansRegular{143, L"SourceHanSansCNRegular.ttf", L"思源黑体 CN Regular"};
inline constexpr BuiltInFont kHanSansBold{142, L"SourceHanSansCNBold.ttf", L"思源黑体 CN Bold"};
inline constexpr BuiltInFont kBuiltInFonts[] = {kLomaRegular, kLomaBold, kHanSansRegular, kHanSansBold};

// The fonts folder of the whole system, without a trailing separator. Windows need not lie on C:, and the registry
// names an installed font by its file name alone, which Windows looks for in this folder.
const std::wstring& GetFontsFolder();
