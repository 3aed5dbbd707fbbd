// The stand-in's renderer process, which runs inside the helper program.
#pragma once

#include <string>

#include "support/browser_runtime/objects.h"

namespace test::runtime {

// Serves the browser process until that closes the pipe. The exit code is the number of objects that leaked.
int RunRenderer(flat::App app);

// The code's "native function name();" declarations are resolved to `handler`.
void AddExtension(const std::wstring& code, flat::ScriptHandler handler);

}  // namespace test::runtime
