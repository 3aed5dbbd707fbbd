// Makes sure that the game's drive and the launcher's own have room, and asks the user if not.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_options.h"
#include "engine/front_end.h"

class Dialogs;

// Each check shows at most one prompt and then returns false; `callback` gets that prompt's answer.
// A drive whose space cannot be read passes, with a notice.
class DiskSpaceCheck {
 public:
  static constexpr uint64_t kRequiredBytes = uint64_t{4} << 30;

  DiskSpaceCheck(FrontEnd& front_end, Dialogs& dialogs, const FreeSpaceQuery& free_space)
      : frontEnd_(front_end), dialogs_(dialogs), freeSpace_(free_space) {}

  // The prompt names the drive and offers to continue all the same.
  bool CheckForDownload(const std::wstring& game_path, const DialogCallback& callback);
  // The prompt has one button.
  bool CheckForInstall(const std::wstring& game_path, const DialogCallback& callback);

 private:
  bool CheckFreeSpace(const std::wstring& path, const std::wstring& text, const std::wstring& no_button_id,
                      const std::wstring& yes_button_id, const DialogCallback& callback);

  FrontEnd& frontEnd_;
  Dialogs& dialogs_;
  const FreeSpaceQuery& freeSpace_;
};
