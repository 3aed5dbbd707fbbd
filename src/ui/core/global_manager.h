// The front door to what all windows share: resources, fonts, colours, classes, images and the list of windows.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/control_factory.h"
#include "ui/resources/font_table.h"
#include "ui/resources/geometry.h"
#include "ui/resources/resource_reader.h"

namespace ui {

class Box;
class ImageCache;
class ImageInfo;
class IRenderFactory;
class Window;

// Sent to a window when it becomes the newest of the living windows.
constexpr UINT kTopWindowChangedMessage = WM_USER + 2001;

// UI thread only, GetLanguage excepted.
class GlobalManager {
 public:
  GlobalManager() = delete;

  // Makes the process DPI-aware, starts GDI+, and reads the theme's "global.xml" and the language file. The archive,
  // the channel and the font faces are set before. `resource_folder` ends with a separator.
  static void Startup(std::wstring_view resource_folder, CreateControlCallback callback, std::wstring_view theme_folder,
                      std::wstring_view language);
  // Closes the archive and drops everything that was read from it. Windows that still exist are not touched.
  static void Shutdown();

  static void LoadGlobalResource();
  // Reads fonts, colours, classes, images and texts anew and repaints every window. An empty root keeps the old one.
  static void ReloadSkin(std::wstring_view resource_root = {}, const std::function<void()>& on_reloaded = {});

  // Any thread may read the language. A new one takes effect with ReloadSkin.
  static std::wstring GetLanguage();
  static void SetLanguage(std::wstring_view language);
  // What the control attribute "channel" is compared with.
  static const std::wstring& GetChannel();
  static void SetChannel(std::wstring_view channel);

  // Files. The reader has the rest: the archive's last error, whether a file exists.
  static ResourceReader& GetResourceReader();
  static const std::wstring& GetResourceRoot();
  static void SetResourceRoot(std::wstring_view path);
  // Replaces the archive with the result of one of ZipArchive's Open functions; true when that succeeded.
  static bool SetResourceZip(ZipArchive::OpenResult opened);
  static void CloseZip();
  // From the archive or the disk; a relative path starts at the resource root.
  static std::optional<std::string> GetFileContent(std::wstring_view path);
  // From the archive alone, without the resource root.
  static std::optional<std::string> GetZipData(std::wstring_view path);

  // Fonts: see FontTable.
  static void SetSystemFontFaces(FontFaces faces);
  static void SetButtonFontFaces(FontFaces faces);
  static HFONT AddFont(std::wstring_view id, FontDescription description, bool is_default);
  static const FontInfo* GetFont(std::wstring_view id);
  static void RemoveAllFonts();

  // Colours. An unknown name gives transparent black.
  static void AddTextColor(std::wstring_view name, Color color);
  static Color GetTextColor(std::wstring_view name);
  // The names of the colours that text controls start with.
  static const std::wstring& GetDefaultTextColor();
  static void SetDefaultTextColor(std::wstring_view name);
  static const std::wstring& GetDefaultDisabledTextColor();
  static void SetDefaultDisabledTextColor(std::wstring_view name);

  // Style classes. An unknown name gives no attributes.
  static void AddClass(std::wstring_view name, std::wstring attributes);
  static std::wstring GetClassAttributes(std::wstring_view name);

  // Images, by a path that includes the resource root: see ImageCache.
  static ImageCache& GetImageCache();
  static std::shared_ptr<ImageInfo> GetImage(std::wstring_view path);
  static std::shared_ptr<ImageInfo> GetCachedImage(std::wstring_view path);

  // Null before Startup and after Shutdown.
  static IRenderFactory* GetRenderFactory();

  // Skin fragments, by a path relative to the resource root. CreateBox and FillBoxWithCache read each file only once.
  // Null, or false and an unchanged box, when the file cannot be built.
  static std::unique_ptr<Box> CreateBox(std::wstring_view path, const CreateControlCallback& callback = {});
  static bool FillBox(Box* box, std::wstring_view path, const CreateControlCallback& callback = {});
  static bool FillBoxWithCache(Box* box, std::wstring_view path, const CreateControlCallback& callback = {});
  // The callback given to Startup. Builders ask it before their own.
  static const CreateControlCallback& GetCreateControlCallback();

  // The living windows, oldest first. They enter and leave the list themselves.
  static const std::vector<Window*>& GetWindows();
  // Null when the handle is not that of a framework window.
  static Window* GetWindowByHandle(HWND hwnd);
  static void AddWindow(Window* window);
  static void RemoveWindow(Window* window);
};

}  // namespace ui
