// A real file system of a few megabytes, which scripts/with-wine mounts as a folder of drive C:.
#include "small_disk.h"

#include <windows.h>

#include "services/files/directories.h"
#include "services/files/file_io.h"

namespace test {
namespace {

constexpr wchar_t kMountPoint[] = L"C:\\small_disk";
constexpr wchar_t kTempVariable[] = L"TMP";
constexpr char kBallast[] = "ballast";
constexpr char kReserve[] = "reserve";
// Anything larger is not the small disk, but a folder of that name on somebody's real one.
constexpr uint64_t kLargestSmallDisk = 256 << 20;

}  // namespace

SmallDisk::SmallDisk() {
  const TempDirsOnSmallDisk redirection;
  folder_.emplace();
}

testing::AssertionResult SmallDisk::Fill(uint64_t bytes_left) const {
  ULARGE_INTEGER total{};
  if (!::GetDiskFreeSpaceExW(kMountPoint, nullptr, &total, nullptr) || total.QuadPart > kLargestSmallDisk) {
    return testing::AssertionFailure() << "no small disk: scripts/with-wine needs a mount namespace to make one";
  }
  WriteFile(Path(kReserve), std::string(bytes_left, '\0'));
  const std::string too_much(total.QuadPart, '\0');
  WriteBytes(CreateForWriting(Path(kBallast)).get(), too_much.data(), too_much.size());
  if (::GetLastError() != ERROR_DISK_FULL) return testing::AssertionFailure() << "the small disk did not fill up";
  RemoveFile(Path(kReserve));
  return testing::AssertionSuccess();
}

void SmallDisk::MakeRoom() const { RemoveFile(Path(kBallast)); }

TempDirsOnSmallDisk::TempDirsOnSmallDisk() {
  MakeDirsW(kMountPoint);
  ::GetEnvironmentVariableW(kTempVariable, previous_, std::size(previous_));
  ::SetEnvironmentVariableW(kTempVariable, kMountPoint);
}

TempDirsOnSmallDisk::~TempDirsOnSmallDisk() { ::SetEnvironmentVariableW(kTempVariable, previous_); }

}  // namespace test
