// A folder of releases: "launcher", "game" and "predownload", each with a subfolder for every version.
#pragma once

#include <string>

#include "support/publisher/publisher.h"

namespace test {

// Publishes the newest version of each product, with patches from its older ones (for the pre-download, from the
// game's), and withdraws a product that has none. Returns a line that says what is on offer.
std::string PublishReleaseFolder(Publisher& publisher, const std::string& folder);

// A text that changes whenever a file below `folder` does.
std::string FingerprintFolder(const std::string& folder);

}  // namespace test
