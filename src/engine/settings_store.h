// Reads and writes the files of the folder "save".
#pragma once

#include <string>

#include "base/lock.h"
#include "engine/guarded.h"
#include "engine/settings.h"

// The readers are tolerant: a missing or wrongly typed key keeps its value, and a file that is
// missing or not JSON changes nothing and gives false. They run before the worker starts.
class SettingsStore {
 public:
  // Reads everything, writes the files that a first start lacks and fixes the language. Returns
  // whether this is a first start.
  bool Load();

  bool LoadSettings();
  bool LoadDownloadLog();
  void LoadLocalOverrides();
  bool LoadExtraConfig();
  void LoadGid();

  // Any thread.
  void SaveSettings();
  void SaveDownloadLog();

  Guarded<LauncherSettings>& settings() { return settings_; }
  const Guarded<LauncherSettings>& settings() const { return settings_; }
  Guarded<InstallLog>& installLog() { return installLog_; }
  const GateConfig& gate() const { return gate_; }
  const std::string& gid() const { return gid_; }
  const std::string& installPackageType() const { return installPackageType_; }

 private:
  void CreateFirstSettings();

  Guarded<LauncherSettings> settings_;
  Guarded<InstallLog> installLog_;
  GateConfig gate_;
  std::string gid_;
  std::string installPackageType_;
  // Keeps an older copy from overwriting a newer one when both threads save.
  base::Lock saveLock_;
};
