// The front door to what all windows share: resources, fonts, colours, classes, images and the list of windows.
#include "ui/core/global_manager.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <utility>

#include "base/lock.h"
#include "ui/core/window.h"
#include "ui/core/window_builder.h"
#include "ui/render/image_cache.h"
#include "ui/render/render_factory_gdiplus.h"
#include "ui/resources/dpi_manager.h"
#include "ui/resources/gdiplus_session.h"
#include "ui/resources/language_table.h"
#include "ui/resources/named_table.h"

namespace ui {
namespace {

constexpr wchar_t kGlobalSkinFile[] = L"global.xml";
constexpr wchar_t kDefaultTextColor[] = L"textdefaultcolor";
constexpr wchar_t kDefaultDisabledTextColor[] = L"textdefaultdisablecolor";

struct Globals {
  std::optional<GdiplusSession> gdiplus;  // First, so that it outlives the fonts.
  ResourceReader resources;
  FontTable fonts;
  ColorTable textColors;
  ClassTable classes;
  ImageCache imageCache{resources};
  std::unique_ptr<IRenderFactory> renderFactory;
  std::map<std::wstring, WindowBuilder, std::less<>> builderCache;
  CreateControlCallback createControlCallback;
  std::vector<Window*> windows;

  std::wstring resourceFolder;
  std::wstring channel = L"AppStore";
  std::wstring defaultTextColor = kDefaultTextColor;
  std::wstring defaultDisabledTextColor = kDefaultDisabledTextColor;

  base::Lock languageLock;
  std::wstring language = L"zh_CN";
};

Globals& GetGlobals() {
  static Globals globals;
  return globals;
}

// An archive that lacks the file leaves the texts as they are.
void LoadLanguageTable() {
  Globals& globals = GetGlobals();
  const std::wstring path = globals.resourceFolder + L"lang\\" + GlobalManager::GetLanguage() + L".ini";
  if (!globals.resources.HasArchive()) {
    LanguageTable::GetInstance().LoadFromFile(path);
  } else if (const auto contents = globals.resources.GetZipData(path)) {
    LanguageTable::GetInstance().LoadFromMemory(*contents);
  }
}

void DropSkinDefinitions() {
  Globals& globals = GetGlobals();
  globals.fonts.RemoveAllFonts();
  globals.textColors.Clear();
  globals.classes.Clear();
  globals.imageCache.Clear();
}

void ForEachRoot(void (Control::*action)()) {
  for (const Window* window : GetGlobals().windows) {
    if (Control* root = window->GetRoot()) (root->*action)();
  }
}

// Runs `build` with the builder of `path`, which is kept for later once it has succeeded.
bool BuildWithCache(std::wstring_view path, const std::function<bool(const WindowBuilder&)>& build) {
  auto& cache = GetGlobals().builderCache;
  if (const auto cached = cache.find(path); cached != cache.end()) return build(cached->second);

  WindowBuilder builder;
  if (!builder.Load(path) || !build(builder)) return false;
  cache.try_emplace(std::wstring(path), std::move(builder));
  return true;
}

}  // namespace

void GlobalManager::Startup(std::wstring_view resource_folder, CreateControlCallback callback,
                            std::wstring_view theme_folder, std::wstring_view language) {
  Globals& globals = GetGlobals();
  globals.renderFactory = std::make_unique<RenderFactory_GdiPlus>(globals.fonts, globals.textColors);
  globals.resourceFolder = resource_folder;
  SetResourceRoot(globals.resourceFolder + std::wstring(theme_folder));
  globals.createControlCallback = std::move(callback);

  // Before any skin is read: its lengths are scaled as they are parsed.
  DpiManager& dpi = DpiManager::GetInstance();
  dpi.SetAdaptDpi();
  dpi.SetScaleFromDpi(DpiManager::GetMainMonitorDpi());

  if (!globals.gdiplus) globals.gdiplus.emplace();
  LoadGlobalResource();
  SetLanguage(language);
  LoadLanguageTable();
  ::InitCommonControls();
}

void GlobalManager::Shutdown() {
  Globals& globals = GetGlobals();
  CloseZip();
  globals.renderFactory.reset();
  globals.windows.clear();
  globals.builderCache.clear();
  globals.createControlCallback = nullptr;
  globals.defaultTextColor = kDefaultTextColor;
  globals.defaultDisabledTextColor = kDefaultDisabledTextColor;
  DropSkinDefinitions();
  globals.gdiplus.reset();
}

void GlobalManager::LoadGlobalResource() {
  // A builder reads declarations only for a window; one that is never created will do.
  Window window;
  WindowBuilder().Create(kGlobalSkinFile, {}, &window);
}

void GlobalManager::ReloadSkin(std::wstring_view resource_root, const std::function<void()>& on_reloaded) {
  ForEachRoot(&Control::ClearImages);
  DropSkinDefinitions();
  if (!resource_root.empty()) SetResourceRoot(resource_root);
  LoadGlobalResource();
  LoadLanguageTable();
  if (on_reloaded) on_reloaded();
  ForEachRoot(&Control::Invalidate);
}

std::wstring GlobalManager::GetLanguage() {
  base::AutoLock guard(GetGlobals().languageLock);
  return GetGlobals().language;
}

void GlobalManager::SetLanguage(std::wstring_view language) {
  base::AutoLock guard(GetGlobals().languageLock);
  GetGlobals().language = language;
}

const std::wstring& GlobalManager::GetChannel() { return GetGlobals().channel; }

void GlobalManager::SetChannel(std::wstring_view channel) { GetGlobals().channel = channel; }

ResourceReader& GlobalManager::GetResourceReader() { return GetGlobals().resources; }

const std::wstring& GlobalManager::GetResourceRoot() { return GetResourceReader().GetResourceRoot(); }

void GlobalManager::SetResourceRoot(std::wstring_view path) { GetResourceReader().SetResourceRoot(path); }

bool GlobalManager::SetResourceZip(ZipArchive::OpenResult opened) {
  return GetResourceReader().SetArchive(std::move(opened));
}

void GlobalManager::CloseZip() { GetResourceReader().CloseZip(); }

std::optional<std::string> GlobalManager::GetFileContent(std::wstring_view path) {
  return GetResourceReader().GetFileContent(path);
}

std::optional<std::string> GlobalManager::GetZipData(std::wstring_view path) {
  return GetResourceReader().GetZipData(path);
}

void GlobalManager::SetSystemFontFaces(FontFaces faces) { GetGlobals().fonts.SetSystemFontFaces(std::move(faces)); }

void GlobalManager::SetButtonFontFaces(FontFaces faces) { GetGlobals().fonts.SetButtonFontFaces(std::move(faces)); }

HFONT GlobalManager::AddFont(std::wstring_view id, FontDescription description, bool is_default) {
  return GetGlobals().fonts.AddFont(id, std::move(description), is_default);
}

const FontInfo* GlobalManager::GetFont(std::wstring_view id) { return GetGlobals().fonts.GetFont(id); }

void GlobalManager::RemoveAllFonts() { GetGlobals().fonts.RemoveAllFonts(); }

void GlobalManager::AddTextColor(std::wstring_view name, Color color) { GetGlobals().textColors.Add(name, color); }

Color GlobalManager::GetTextColor(std::wstring_view name) { return GetGlobals().textColors.Get(name); }

const std::wstring& GlobalManager::GetDefaultTextColor() { return GetGlobals().defaultTextColor; }

void GlobalManager::SetDefaultTextColor(std::wstring_view name) { GetGlobals().defaultTextColor = name; }

const std::wstring& GlobalManager::GetDefaultDisabledTextColor() { return GetGlobals().defaultDisabledTextColor; }

void GlobalManager::SetDefaultDisabledTextColor(std::wstring_view name) {
  GetGlobals().defaultDisabledTextColor = name;
}

void GlobalManager::AddClass(std::wstring_view name, std::wstring attributes) {
  GetGlobals().classes.Add(name, std::move(attributes));
}

std::wstring GlobalManager::GetClassAttributes(std::wstring_view name) { return GetGlobals().classes.Get(name); }

ImageCache& GlobalManager::GetImageCache() { return GetGlobals().imageCache; }

std::shared_ptr<ImageInfo> GlobalManager::GetImage(std::wstring_view path) { return GetImageCache().GetImage(path); }

std::shared_ptr<ImageInfo> GlobalManager::GetCachedImage(std::wstring_view path) {
  return GetImageCache().GetCachedImage(path);
}

IRenderFactory* GlobalManager::GetRenderFactory() { return GetGlobals().renderFactory.get(); }

std::unique_ptr<Box> GlobalManager::CreateBox(std::wstring_view path, const CreateControlCallback& callback) {
  std::unique_ptr<Box> box;
  BuildWithCache(path, [&](const WindowBuilder& builder) {
    std::unique_ptr<Control> root = builder.CreateFromMarkup(callback);
    if (root && root->AsBox()) box.reset(root.release()->AsBox());
    return box != nullptr;
  });
  return box;
}

bool GlobalManager::FillBox(Box* box, std::wstring_view path, const CreateControlCallback& callback) {
  WindowBuilder builder;
  return box && builder.Load(path) && builder.FillBox(*box, callback);
}

bool GlobalManager::FillBoxWithCache(Box* box, std::wstring_view path, const CreateControlCallback& callback) {
  return box && BuildWithCache(path, [&](const WindowBuilder& builder) { return builder.FillBox(*box, callback); });
}

const CreateControlCallback& GlobalManager::GetCreateControlCallback() { return GetGlobals().createControlCallback; }

const std::vector<Window*>& GlobalManager::GetWindows() { return GetGlobals().windows; }

Window* GlobalManager::GetWindowByHandle(HWND hwnd) {
  const auto& windows = GetWindows();
  const auto found = std::ranges::find(windows, hwnd, &Window::GetHWND);
  return hwnd && found != windows.end() ? *found : nullptr;
}

void GlobalManager::AddWindow(Window* window) { GetGlobals().windows.push_back(window); }

void GlobalManager::RemoveWindow(Window* window) {
  auto& windows = GetGlobals().windows;
  if (std::erase(windows, window) > 0 && !windows.empty()) {
    ::SendMessageW(windows.back()->GetHWND(), kTopWindowChangedMessage, 0, 0);
  }
}

}  // namespace ui
