// The record of an apply in progress, which lets an interrupted one resume.
#pragma once

#include <string>
#include <vector>

inline constexpr char kApplyListFile[] = "apply_list.txt";

struct ApplyList {
  std::string version;
  std::vector<std::string> fileList;  // Relative paths in the order they were applied.
};

bool ReadApplyList(const std::string& path, ApplyList& list);

// A list without a version or without files is not written. False only when writing failed.
bool WriteApplyList(const std::string& path, const ApplyList& list);
