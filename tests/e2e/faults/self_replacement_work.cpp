// The launcher fetching a new version of itself, and "launcher_temp.exe" putting it in place.
#include <iterator>

#include "base/string_util.h"
#include "engine/version_map.h"
#include "promise.h"
#include "services/files/file_io.h"
#include "services/system/built_in_fonts.h"
#include "support/paths.h"
#include "work.h"

namespace test {
namespace {

constexpr char kExecutable[] = "launcher.exe";
constexpr char kArchive[] = "resources.zip";
constexpr char kFont[] = "interrupted.ttf";
constexpr int kRuntimeFiles = 60;

// The versions differ in the size of every file. What follows the end of a program or an archive does it no harm.
Release LauncherRelease(const std::string& version, const std::string& tail) {
  Release release{version, {{kExecutable, ReadFile(LAUNCHER_EXE)}, {kArchive, ReadFile(RESOURCES_ZIP)}}};
  release.files[kFont] = RandomBytes(5000);
  for (int i = 0; i < kRuntimeFiles; ++i) release.files["cef/locales/" + std::to_string(i)] = RandomBytes(5000, i);
  for (auto& [path, content] : release.files) content += tail;
  return release;
}

class SelfReplacement : public Work {
 public:
  explicit SelfReplacement(const Rig& rig) : Work(rig) {
    const Release old = LauncherRelease("1.0.0", "");
    const Release next = LauncherRelease("1.10.0", "newer");
    rig.publisher.Publish(Product::kLauncher, next);
    before_ = old.files;
    after_ = next.files;
    before_[kLauncherMapFile] = MakeVersionMap(old.version, old.files);
    after_[kLauncherMapFile] = MakeVersionMap(next.version, next.files);
    WriteFileSet(rig.launcher.Path(), before_);

    for (const auto& [path, content] : next.files) {
      AddDownload(rig.launcher.Path("update/" + path), content.size(), IsNew(path));
    }
    milestones_.push_back({"applying", IsNew(kArchive)});
    milestones_.push_back({"applying", IsNew(kLauncherMapFile)});
    milestones_.push_back({"handing over", [this] { return accepted_; }});
    milestones_.push_back({"launcher_temp.exe waiting", [this] { return handedOver_; }});
    milestones_.push_back({"launcher_temp.exe replacing the executable", [this] {
                             return handedOver_ &&
                                    (FileExists(rig_.launcher.Path("launcher.exe.~new")) || IsNew(kExecutable)());
                           }});
    for (const auto& [path, content] : next.files) {
      if (path.starts_with("cef")) milestones_.push_back({"launcher_temp.exe moving the runtime", IsNew(path)});
    }
    milestones_.push_back({"over", [this] { return IsNew(kFont)() && IsNew(LastRuntimeFile())(); }});
  }

  ~SelfReplacement() override { RemoveFile(InstalledFont()); }

  void OnStart() override { accepted_ = handedOver_ = false; }

  Result Attend() override {
    handedOver_ = accepted_ && !rig_.launcher.IsRunning();
    if (accepted_ || !rig_.launcher.Window(kMsgBox)) return testing::AssertionSuccess();
    if (IsNew(FirstRuntimeFile())() != IsNew(LastRuntimeFile())()) {
      return testing::AssertionFailure() << "the launcher is running on a mixture of two browser runtimes";
    }
    accepted_ = true;
    return rig_.launcher.AnswerBox(L"STRING_UPDATE_LAUNCHER", L"STRING_CONFIRM");
  }

  // The map goes in before the files that are in use, so it proves nothing here. That those are not forgotten shows
  // in the next start's getting to the end.
  Result KeepsThePromise() const override { return EachFileIsOldOrNew(Found(), before_, after_); }

  Result Concludes() override {
    if (Result restarted = accepted_ ? rig_.launcher.AdoptNewProcess() : NoBoxIsOpen(); !restarted) return restarted;
    // A launcher that had anything left to do would be asking now, and its button would take no clicks.
    if (Result resting = rig_.launcher.WaitForGameButton(L"STRING_GET_GAME"); !resting) return resting;
    if (ReadFile(InstalledFont()) != after_.at(kFont))
      return testing::AssertionFailure() << "the font is not installed";
    return SameFiles(Found(), after_);
  }

 private:
  static std::string InstalledFont() { return base::WideToUtf8(GetFontsFolder()) + "\\" + kFont; }

  const std::string& FirstRuntimeFile() const { return after_.begin()->first; }
  const std::string& LastRuntimeFile() const { return std::prev(after_.find(kFont))->first; }
  FileSet Found() const { return FilesExcept(rig_.launcher.Path(), {"save/", "update/", "launcher_temp.exe"}); }
  std::function<bool()> IsNew(const std::string& path) const {
    return IsInPlace(rig_.launcher.Path(path), after_.at(path));
  }

  FileSet before_;
  FileSet after_;
  bool accepted_ = false;
  bool handedOver_ = false;
};

}  // namespace

std::unique_ptr<Work> MakeSelfReplacement(const Rig& rig) { return std::make_unique<SelfReplacement>(rig); }

}  // namespace test
