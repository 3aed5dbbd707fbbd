// What the next game version would take to fetch, and telling the user and the game about it.
#pragma once

#include <string>

#include "engine/launcher_window_message.h"
#include "engine/states/download_plan.h"
#include "engine/versions.h"

// Compares `target` with the installed version and the newest released one.
VersionComparison JudgePreDownloadTarget(const std::string& target);

// Fills the pre-download's update map from its remote one. False, leaving it empty, when no game is installed.
bool ComparePreDownloadWithGame();

// The downloads for that update map, each digest once.
DownloadPlan PlanPreDownload(const std::string& patch_folder);

void ShowPreDownloadPanel(PreDlcPanelId panel, int refresh_argument = 0);
void TellGameOfPreDownload(GamePreDlcCode code);
