// Makes sure that the game's drive and the launcher's own have room, and asks the user if not.
#include "engine/disk_space_check.h"

#include <algorithm>
#include <array>

#include "base/format_text.h"
#include "base/path_util.h"
#include "base/string_util.h"
#include "engine/dialogs.h"
#include "services/files/paths.h"

namespace {

// Compares the free space behind two paths with one fixed minimum and reports the outcome through
// dialogs. Both public checks prepare their text, then run CheckFreeSpace on the paths in order
// and stop at the first that fails, which is what keeps a second prompt away. The result comes
// back at once while the prompt is only posted, so after false the user's answer is still to come,
// through the callback.
constexpr wchar_t kTitleId[] = L"STRING_ERROR_NOTICE";
constexpr wchar_t kConfirmId[] = L"STRING_CONFIRM";

std::wstring RequiredSizeText() {
  constexpr double kGiB = 1 << 30;
  // The width of five includes the point and decimals, so 4 GiB gives " 4.00G" with a leading
  // blank.
  return base::StringPrintf(L"%5.2fG", DiskSpaceCheck::kRequiredBytes / kGiB);
}

// Downloads wait in the launcher's folder before they move to the game's.
std::array<std::wstring, 2> PathsToCheck(const std::wstring& game_path) {
  return {game_path, base::GetModuleFilePath(nullptr)};
}

}  // namespace

bool DiskSpaceCheck::CheckForDownload(const std::wstring& game_path, const DialogCallback& callback) {
  return std::ranges::all_of(PathsToCheck(game_path), [&](const std::wstring& path) {
    std::wstring text = frontEnd_.GetText(L"STRING_ERROR_NEED_DISKSPACE_R");
    base::ReplaceAllW(L"{p2}", RequiredSizeText(), text);
    base::ReplaceAllW(L"{p1}", GetPathDrive(path), text);
    return CheckFreeSpace(path, text, L"STRING_CANCEL", L"STRING_DOWNLOAD_CONTINUE", callback);
  });
}

bool DiskSpaceCheck::CheckForInstall(const std::wstring& game_path, const DialogCallback& callback) {
  // Only the size is filled in, not a drive, so one text serves both paths.
  const std::wstring text = base::FormatText(frontEnd_.GetText(L"STRING_ERROR_NEED_DISKSPACE"), {RequiredSizeText()});
  return std::ranges::all_of(PathsToCheck(game_path), [&](const std::wstring& path) {
    return CheckFreeSpace(path, text, {}, kConfirmId, callback);
  });
}

bool DiskSpaceCheck::CheckFreeSpace(const std::wstring& path, const std::wstring& text,
                                    const std::wstring& no_button_id, const std::wstring& yes_button_id,
                                    const DialogCallback& callback) {
  const std::optional<uint64_t> available = freeSpace_(path);
  if (!available) {
    // This notice has no callback and does not stop the check, so two unreadable paths give two
    // notices.
    dialogs_.ShowMsgBox({.titleId = kTitleId, .textId = L"STRING_ERROR_INVALID_DISKSPACE", .yesButtonId = kConfirmId});
    return true;
  }
  // Exactly 4294967296 bytes still pass.
  if (*available >= kRequiredBytes) return true;
  dialogs_.PostMsgBoxRequest({.titleId = kTitleId,
                              .text = text,
                              .noButtonId = no_button_id,
                              .yesButtonId = yes_button_id,
                              .callback = callback});
  return false;
}
