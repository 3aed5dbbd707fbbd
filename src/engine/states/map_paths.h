// What the paths of a version map come to on a Windows disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/version_map.h"

// One spelling for all paths that name the same file: lower case, single slashes, no "." components.
std::string FoldPath(std::string_view path);

// An entry that cannot be installed beside the others: another one wants its place for other content, or for a folder.
std::optional<std::string> FindClashingEntry(const VersionMap& map);

// What stands in the way of `entry` below `folder`: a file where it needs a folder, or a folder in its own place.
std::optional<std::string> FindObstacle(const std::string& folder, std::string_view entry);
