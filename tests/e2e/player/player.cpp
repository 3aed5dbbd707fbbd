// What the tests of a player's sessions share.
#include "player.h"

#include <algorithm>

#include "services/files/json.h"

namespace test {

// Only the version text comes from the caller; the other files are those of GameV1 whatever it
// says.
Release WithLargeFile(const std::string& version) {
  Release release{version, GameV1().files};
  release.files[kLargeFile] = RandomBytes(4 * kMegabyte);
  return release;
}

Player::Result Player::StartWithGame(const Release& release, std::string_view settings) {
  // Settings, game folder and server are all ready before the start. The installed release is also
  // the published one, so there is nothing to update and the button offers to start the game.
  WriteSettings(settings);
  Preinstall(release);
  publisher_.Publish(Product::kGame, release);
  const Result started = launcher_.Start();
  return started ? launcher_.WaitForGameButton(L"STRING_START_GAME") : started;
}

void Player::StallLargeFile() {
  // The first fault serves one request and lets a megabyte through. Any retry meets the second and
  // gets nothing, so the download stays stuck until the faults are cleared.
  publisher_.AddFault({.match = kLargeFile, .times = 1, .stallAfter = kMegabyte});
  publisher_.AddFault({.match = kLargeFile, .stallAfter = 0});
}

Player::Result Player::OpenSettings(std::wstring_view tab, std::wstring_view heading) {
  launcher_.Click(kSettingsButton);
  POINT top{};
  if (Result shown = launcher_.WaitForText(kSettingsWindow, L"STRING_START_LABEL", &top); !shown) return shown;
  if (Result clicked = launcher_.ClickText(kSettingsWindow, tab); !clicked) return clicked;
  return WaitFor(L"the page to come to the top", [&] {
    const std::optional<POINT> place = launcher_.Find(kSettingsWindow, heading);
    // `top` was taken from a label of the page shown first. With it at 100, the heading has
    // arrived anywhere from 98 to 102.
    return place && std::abs(place->y - top.y) <= 2;
  });
}

Json::Value Player::SavedSettings() const {
  // Without a readable file this gives a null value, whose members are null too, so callers can
  // poll before the launcher has saved anything.
  return ReadJsonFile(launcher_.Path("save/EnvConfig.json")).value_or(Json::Value());
}

bool Player::WaitForEvent(std::string_view text) const {
  return WaitUntil([&] {
    // The events are fetched anew on each try, so one that arrives late is still found.
    return std::ranges::any_of(publisher_.Events(),
                               [&](const std::string& event) { return event.find(text) != event.npos; });
  });
}

}  // namespace test
