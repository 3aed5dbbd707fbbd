// publisher.exe: serves a folder of releases on loopback until it is ended.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "base/string_util.h"
#include "services/files/directories.h"
#include "support/publisher/publisher.h"
#include "support/publisher/release_folder.h"

namespace {

constexpr char kUsage[] =
    "usage: publisher FOLDER [PORT [KB/S]]\n"
    "Serves the newest of FOLDER/launcher/<version>, FOLDER/game/<version> and FOLDER/predownload/<version>, with\n"
    "patches from the older ones, and notices new folders by itself. KB/S slows down each answer.\n";

// Any value above 1 makes the launcher use its streaming patch applier.
constexpr int kStreamingPatches = 2;
constexpr std::chrono::seconds kWatchPeriod{1};

[[noreturn]] void ServeForever(test::Publisher& publisher, const std::string& folder) {
  std::string seen = test::FingerprintFolder(folder);
  while (true) {
    const std::string published = seen;
    std::printf("Serving %s at %s\n", test::PublishReleaseFolder(publisher, folder).c_str(), publisher.Url().c_str());
    std::fflush(stdout);
    // A folder that is still being copied is left until it has come to rest.
    for (std::string previous = seen; seen == published || seen != previous;) {
      std::this_thread::sleep_for(kWatchPeriod);
      previous = std::exchange(seen, test::FingerprintFolder(folder));
      publisher.ClearRequests();
    }
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int port = argc > 2 ? _wtoi(argv[2]) : test::kDefaultPublisherPort;
  const int kilobytes_per_second = argc > 3 ? _wtoi(argv[3]) : 0;
  if (argc < 2 || argc > 4 || !IsDirectoryW(argv[1]) || !std::in_range<uint16_t>(port) || kilobytes_per_second < 0) {
    std::fputs(kUsage, stderr);
    return EXIT_FAILURE;
  }

  test::Publisher publisher({.port = static_cast<uint16_t>(port)});
  if (!publisher.IsListening()) {
    std::fprintf(stderr, "publisher: port %d is in use\n", port);
    return EXIT_FAILURE;
  }
  publisher.SetDirectoryOptions({.patchOption = kStreamingPatches, .preDlcCheck = true});
  publisher.AddFault({.bytesPerSecond = int64_t{kilobytes_per_second} * 1024});
  ServeForever(publisher, base::WideToUtf8(argv[1]));
}
