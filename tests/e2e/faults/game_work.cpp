// Installing, updating and pre-downloading a game that has enough files to be caught in the middle.
#include <optional>
#include <utility>

#include "engine/version_map.h"
#include "promise.h"
#include "services/files/file_io.h"
#include "services/files/md5.h"
#include "work.h"

namespace test {
namespace {

// Has no patch in the new release, so it is fetched whole in an install and in an update alike.
constexpr char kLargeFile[] = "ZEPH_Data/movie";
constexpr int kSmallFiles = 60;
// Slow enough for the large file's progress to be saved on the way, and so to be resumed.
constexpr size_t kLargeFileSize = 3 << 20;
// 3 MiB at 1 MiB per second keeps this one transfer going for about three seconds.
constexpr int64_t kLargeFileBytesPerSecond = 1 << 20;

// Built once and shared, so the served files and the expected ones come from the same bytes. File
// 5, for example, is ZEPH_Data/bundles1/5 with 8005 bytes.
const Release& OldGame() {
  static const Release release = [] {
    Release game = GameV1();
    for (int i = 0; i < kSmallFiles; ++i) {
      game.files["ZEPH_Data/bundles" + std::to_string(i % 4) + "/" + std::to_string(i)] = RandomBytes(8000 + i, i);
    }
    game.files[kLargeFile] = RandomBytes(kLargeFileSize);
    return game;
  }();
  return release;
}

// Every file changes, and grows by a byte. The large one and an added one have no patch.
const Release& NewGame() {
  static const Release release = [] {
    Release game{GameV2().version, OldGame().files};
    // The "+" goes on in both cases; an executable gets nothing else, since its content bypasses
    // Edited.
    for (auto& [path, content] : game.files) content = (path.ends_with(".exe") ? content : Edited(content)) + "+";
    game.files["ZEPH_Data/new/level2"] = RandomBytes(30'000);
    Release base = OldGame();
    // Without its old content in the base, no patch can be made for the large file.
    base.files.erase(kLargeFile);
    return WithPatchesFrom(game, base);
  }();
  return release;
}

struct Download {
  std::string name;  // In the update folder.
  std::string content;
};

// What the launcher has to fetch for each file of `release`, by the file's path.
std::map<std::string, Download> DownloadsOf(const Release& release) {
  const FileSet served = MakeServerFiles(Product::kGame, release);
  std::map<std::string, Download> downloads;
  for (const auto& [path, content] : release.files) {
    // Patches are looked up under the old version's folder. A path without one there falls back to
    // the whole file under its own name.
    const auto patch = served.find("patchs/" + OldGame().version + "/" + path + ".patch");
    downloads[path] = patch == served.end() ? Download{path, content} : Download{path + ".patch", patch->second};
  }
  return downloads;
}

std::string PreDownloadFolder(const Rig& rig) { return rig.launcher.Path("update/predownload/" + NewGame().version); }

// What the folder of the finished pre-download holds.
const FileSet& PreDownloadedFiles() {
  static const FileSet files = [] {
    FileSet all{{kPreDownloadMapFile, MakeVersionMap(NewGame().version, NewGame().files)}};
    // The folder is flat: each download, patch or whole file, is named by the MD5 of its own
    // bytes, not of the file it leads to.
    for (const auto& [path, download] : DownloadsOf(NewGame())) all[Md5Hex(download.content)] = download.content;
    return all;
  }();
  return files;
}

void Serve(Publisher& publisher, Product product, const Release& release) {
  constexpr int kStreamingPatches = 2;
  publisher.Publish(product, release);
  publisher.SetDirectoryOptions({.patchOption = kStreamingPatches});
  publisher.AddFault({.match = kLargeFile, .bytesPerSecond = kLargeFileBytesPerSecond});
}

class GameUpdate : public Work {
 public:
  // The order of the milestones matters: Killed takes the last one for the end of the work, and
  // neighbours with the same stage name for one stage.
  GameUpdate(const Rig& rig, FileSet installed, const Release& release, const std::string& first_stage = {})
      : Work(rig), before_(std::move(installed)), after_(InstalledFiles(release)) {
    WriteFileSet(rig.launcher.GamePath(), before_);
    Serve(rig.publisher, Product::kGame, release);

    for (const auto& [path, download] : DownloadsOf(release)) {
      AddDownload(rig.launcher.Path("update/" + download.name), download.content.size(), IsInstalled(path));
    }
    if (!first_stage.empty()) {
      // Runs before the later milestones are added, so only those present so far take the new
      // name.
      for (Milestone& milestone : milestones_) milestone.stage = first_stage;
    }
    for (const auto& [path, content] : release.files) milestones_.push_back({"applying", IsInstalled(path)});
    // The last file's milestone opens the next stage: a kill is reported under the latest
    // milestone newly reached, so one that lands after this file but before the end counts as
    // promoting the map.
    milestones_.back().stage = "promoting the map";
    // The map alone is not enough: while the journal still exists, the update is not over.
    milestones_.push_back({"over", [promoted = IsInstalled(kGameMapFile), this] {
                             return promoted() && !FileExists(rig_.launcher.GamePath("tmp_update_journal.txt"));
                           }});
  }

  // In every other case the launcher goes on by itself.
  void OnStart() override {
    earlierGameStarts_ = rig_.game.StartCount();
    // A fresh install has neither old files nor a temporary map, so it needs the click. If a
    // killed run has left that map behind, the next start gets no button.
    const bool begun = !before_.empty() || FileExists(rig_.launcher.GamePath(kTmpGameMapFile));
    button_ = IsInstalled(kGameMapFile)() ? L"STRING_START_GAME" : begun ? nullptr : L"STRING_GET_GAME";
  }

  Result Attend() override {
    // The exchange clears the button, so it is clicked once per start, though Attend is called
    // again and again.
    return button_ ? rig_.launcher.ClickGameButton(std::exchange(button_, nullptr)) : NoBoxIsOpen();
  }

  Result KeepsThePromise() const override {
    // Only starts since the latest OnStart count, so a game started in an earlier run is not held
    // against this one.
    if (rig_.game.StartCount() > earlierGameStarts_ && !IsInstalled(kGameMapFile)()) {
      return testing::AssertionFailure() << "the game was started before its update was complete";
    }
    return GameFolderIsSound(rig_.launcher.GamePath(), before_, after_);
  }

  Result Concludes() override {
    if (!rig_.game.WaitForStart(earlierGameStarts_ + 1)) return testing::AssertionFailure() << "no game started";
    return SameFiles(FilesExcept(rig_.launcher.GamePath(), {"save/"}), after_);
  }

 private:
  // Needs after_ to be filled, which the initializer list does before the constructor's body calls
  // this. A path outside the release makes at() throw.
  std::function<bool()> IsInstalled(const std::string& path) const {
    return IsInPlace(rig_.launcher.GamePath(path), after_.at(path));
  }

  const FileSet before_;
  const FileSet after_;
  const wchar_t* button_ = nullptr;
  size_t earlierGameStarts_ = 0;
};

// The installed game has to stay at the old version throughout; progress shows only in the
// pre-download folder.
class PreDownload : public Work {
 public:
  explicit PreDownload(const Rig& rig) : Work(rig) {
    WriteFileSet(rig.launcher.GamePath(), InstalledFiles(OldGame()));
    rig.publisher.Publish(Product::kGame, OldGame());
    Serve(rig.publisher, Product::kPreDownload, NewGame());

    // The finished state counts as well, for a look that comes too late to find the temporary map.
    milestones_.push_back({"asking the servers", [this] { return Holds(kTmpPreDownloadMapFile) || IsFinished(); }});
    for (const auto& [path, download] : DownloadsOf(NewGame())) {
      // Nothing is installed here, so the condition that GameUpdate ties to the installed file
      // never holds.
      AddDownload(PathOf(Md5Hex(download.content)), download.content.size(), [] { return false; });
    }
    milestones_.push_back({"over", [this] { return IsFinished(); }});
  }

  void OnStart() override { needsClick_ = !IsFinished(); }

  Result Attend() override {
    if (!std::exchange(needsClick_, false)) return NoBoxIsOpen();
    // Read before the click, which may change it. The first click brings up a dialog to confirm;
    // continuing a begun pre-download does not.
    const bool begun = Holds(kTmpPreDownloadMapFile);
    Result offered =
        rig_.launcher.WaitForText(kPreDownloadPanel, begun ? L"STRING_PREDLC_CONTINUE" : L"STRING_PREDLC_BEFORE");
    if (!offered) return offered;
    rig_.launcher.Click(kPreDownloadButton);
    return begun ? offered : rig_.launcher.CloseDialog(kPreDownloadWindow, L"STRING_CONFIRM");
  }

  Result KeepsThePromise() const override {
    Result untouched = SameFiles(ReadFileSet(rig_.launcher.GamePath()), InstalledFiles(OldGame()));
    // An unfinished folder may hold partial files, so its content is compared only once the final
    // map is there.
    if (!untouched || !IsFinished()) return untouched;
    return SameFiles(ReadFileSet(PathOf("")), PreDownloadedFiles()) << "\n  although the pre-download counts as done";
  }

  Result Concludes() override {
    Result shown = rig_.launcher.WaitForText(kPreDownloadPanel, L"STRING_PREDLC_FINISH");
    // Killed calls this after the "over" milestone, when the final map exists, so the folder's
    // content is compared too.
    return shown ? KeepsThePromise() : shown;
  }

 private:
  std::string PathOf(const std::string& name) const { return PreDownloadFolder(rig_) + "\\" + name; }
  bool Holds(const std::string& name) const { return FileExists(PathOf(name)); }
  bool IsFinished() const { return Holds(kPreDownloadMapFile); }

  bool needsClick_ = false;
};

}  // namespace

std::unique_ptr<Work> MakeInstall(const Rig& rig) { return std::make_unique<GameUpdate>(rig, FileSet(), OldGame()); }

std::unique_ptr<Work> MakePatchUpdate(const Rig& rig) {
  return std::make_unique<GameUpdate>(rig, InstalledFiles(OldGame()), NewGame());
}

std::unique_ptr<Work> MakePreDownload(const Rig& rig) { return std::make_unique<PreDownload>(rig); }

std::unique_ptr<Work> MakePreDownloadedUpdate(const Rig& rig) {
  // Puts a complete pre-download in place, final map included, before the launcher first runs.
  WriteFileSet(PreDownloadFolder(rig), PreDownloadedFiles());
  return std::make_unique<GameUpdate>(rig, InstalledFiles(OldGame()), NewGame(), "taking files over");
}

}  // namespace test
