// Reading resources that lie on the disk, and decoding those that are text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/scoped_handle.h"

namespace ui {

// No skin, picture or language file comes near this; a damaged archive may claim far more.
constexpr size_t kMaxResourceSize = 64 << 20;

enum class ResourceFileResult { kOk, kCannotOpen, kTooLarge, kCannotRead };

base::ScopedHandle OpenResourceFile(const std::wstring& path);

ResourceFileResult ReadResourceFile(const std::wstring& path, std::string& contents,
                                    size_t max_size = kMaxResourceSize);

std::wstring_view SkipByteOrderMark(std::wstring_view text);

}  // namespace ui
