// The record of an apply in progress, which lets an interrupted one resume.
#include "engine/apply_list.h"

#include "services/files/json.h"

bool ReadApplyList(const std::string& path, ApplyList& list) {
  const Json::Value root = ReadJsonFile(path).value_or(Json::Value());
  const Json::Value& version = JsonMember(root, "version");
  if (!version.isString()) return false;
  list.version = version.asString();

  const Json::Value& files = JsonMember(root, "fileList");
  if (!files.isArray()) return false;
  list.fileList = JsonTexts(files);
  return true;
}

bool WriteApplyList(const std::string& path, const ApplyList& list) {
  if (list.version.empty() || list.fileList.empty()) return true;
  Json::Value root;
  root["version"] = list.version;
  Json::Value& files = root["fileList"];
  for (const std::string& file : list.fileList) files.append(file);
  return WriteJsonFile(path, root);
}
