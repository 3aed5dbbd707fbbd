// Translates the name, attributes and times of a ZIP record into their Windows form.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/resources/zip_archive.h"

namespace ui {

// Drops a drive, leading separators and everything up to the last "..".
std::wstring MakeSafeEntryName(std::wstring_view stored_name);

DWORD ToFileAttributes(uint32_t version_made_by, uint32_t external_attributes);

// From the local DOS time, or where the extra data has them, from the exact UNIX times.
void SetEntryTimes(uint32_t dos_date_time, std::string_view extra_data, ZipEntry& entry);

}  // namespace ui
