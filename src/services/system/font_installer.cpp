// Installs the four fonts that are compiled into the executable for the whole system.
#include "services/system/font_installer.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/embedded_resource.h"
#include "services/files/file_io.h"
#include "services/files/paths.h"
#include "services/system/built_in_fonts.h"
#include "services/system/command_line_overrides.h"
#include "services/system/registry.h"
#include "services/system/self_update.h"

namespace {

constexpr wchar_t kFontsKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
// Where a system that cannot say where it lies most likely keeps its fonts.
constexpr wchar_t kUsualFontsFolder[] = L"C:\\Windows\\Fonts";

std::wstring InstalledPath(const BuiltInFont& font) { return JoinPath(GetFontsFolder(), font.fileName); }

std::wstring RegistryValueName(const BuiltInFont& font) { return std::wstring(font.faceName) + L" (TrueType)"; }

FontFaces BuiltInFaces() { return {kHanSansRegular.faceName, kHanSansBold.faceName, kHanSansRegular.faceName}; }

bool InstallFont(const BuiltInFont& font) {
  // A file that is there stays, whatever it holds: it may come from an update that is newer than this executable.
  if (!FileExists(InstalledPath(font))) {
    const std::optional<std::string_view> data = base::FindEmbeddedResource(L"FONTS", font.resourceId);
    if (!data || !WriteFileAtomically(InstalledPath(font), *data)) return false;
  }
  return RegSetStringIfChanged(kFontsKey, {}, RegistryValueName(font), font.fileName) != kRegValueFailed;
}

// Windows reads the registered fonts at logon only; until the next one a process has to load them itself.
void LoadIntoProcess() {
  for (const BuiltInFont& font : kBuiltInFonts) ::AddFontResourceExW(InstalledPath(font).c_str(), FR_PRIVATE, nullptr);
}

void UnloadFromProcess() {
  for (const BuiltInFont& font : kBuiltInFonts) {
    ::RemoveFontResourceExW(InstalledPath(font).c_str(), FR_PRIVATE, nullptr);
  }
}

bool WantsTextAntiAlias() {
  const std::optional<std::wstring>& option = GetCommandLineOverrides().textOption;
  return !option || *option == L"text_anti_alias" || *option == L"taa";
}

}  // namespace

const std::wstring& GetFontsFolder() {
  // The shared folder: GetWindowsDirectory names a private one for each user of a terminal server.
  static const std::wstring folder = [] {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = ::GetSystemWindowsDirectoryW(windows, std::size(windows));
    return length > 0 && length < std::size(windows) ? JoinPath(windows, L"Fonts") : std::wstring(kUsualFontsFolder);
  }();
  return folder;
}

bool InstallBuiltInFonts(FontSetup& setup) {
  if (!std::ranges::all_of(kBuiltInFonts, InstallFont)) return false;
  ApplyPendingFontUpdate();
  LoadIntoProcess();
  setup.systemFontFaces = BuiltInFaces();
  ApplyBuiltInFontFaces(setup);
  setup.textAntiAlias = WantsTextAntiAlias();
  return true;
}

void ApplyBuiltInFontFaces(FontSetup& setup) { setup.buttonFontFaces = BuiltInFaces(); }

void UninstallBuiltInFonts(std::map<std::wstring, uint32_t>& failures) {
  UnloadFromProcess();
  for (const BuiltInFont& font : kBuiltInFonts) RegDeleteValueHKLM(kFontsKey, {}, RegistryValueName(font));
  ::PostMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
  for (const BuiltInFont& font : kBuiltInFonts) {
    const NativePath path(InstalledPath(font));
    if (RemoveFile(path)) continue;
    const DWORD error = ::GetLastError();
    failures[font.fileName] = error;
  }
}
