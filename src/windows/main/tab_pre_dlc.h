// The pre-download's panels before and after the download.
#pragma once

#include <cstdint>

#include "engine/launcher_window_message.h"
#include "ui/controls/button.h"
#include "ui/core/box.h"

namespace MainComponents {

// By itself, the empty panel.
class TabPreDlc : public ui::VBox {
 public:
  // As the argument of Refresh: only the texts have changed.
  static constexpr int32_t kRefreshTexts = -11;

  // Binds the controls, once the panel has been filled from its fragment.
  virtual void Bind() {}
  virtual void Refresh(int32_t /*argument*/) {}
  // What the game is told while the panel shows.
  virtual GamePreDlcCode GetGameCode() const { return GamePreDlcCode::kNone; }

  static void NotifyGame(GamePreDlcCode code);
};

// A panel with a button and, beside it, a hint box that passes its clicks on to the button.
class TabPreDlcWithButton : public TabPreDlc {
 public:
  void Bind() override;

 protected:
  static constexpr wchar_t kContinueClass[] = L"btn_continue_predlc";

  // Tells the user when the update flow is in the way.
  static bool RefuseWhileBusy();
  // The button stays disabled until the engine answers.
  void StartPreDownload();

  // Not called while the update flow is busy.
  virtual void OnControlClick() = 0;
  virtual void OnHintClick(const ui::EventArgs& event);

  ui::Label* titleLabel_ = nullptr;
  ui::Label* infoLabel_ = nullptr;
  ui::Button* controlButton_ = nullptr;
  ui::VBox* hintBox_ = nullptr;

 private:
  void OnButtonClick();
};

class TabPreDlcBefore : public TabPreDlcWithButton {
 public:
  void Bind() override;
  void Refresh(int32_t argument) override;
  GamePreDlcCode GetGameCode() const override { return GamePreDlcCode::kAvailable; }

 private:
  void OnControlClick() override;
  void OnHintClick(const ui::EventArgs& event) override;
  void OnPreDlcFormResult(int answer);
};

class TabPreDlcFinish : public TabPreDlc {
 public:
  void Bind() override { Refresh(0); }
  void Refresh(int32_t argument) override;
  GamePreDlcCode GetGameCode() const override { return GamePreDlcCode::kFinished; }
};

}  // namespace MainComponents
