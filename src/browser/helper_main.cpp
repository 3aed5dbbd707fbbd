// cef_helper.exe: the program that the browser runtime starts for its sub-processes. It lies beside the library.
#include <windows.h>

#include <cstdlib>

#include "base/path_util.h"
#include "browser/client_app.h"
#include "browser/runtime/runtime.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (!browser::CefLoadRuntime(base::GetCurrentModuleDirectory())) return EXIT_FAILURE;
  browser::CefEnableHighDpiSupport();
  return browser::CefExecuteProcess(*browser::MakeRefCounted<browser::ClientApp>());
}
