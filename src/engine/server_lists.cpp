// Reads the content-server addresses out of the directory server's answers.
#include "engine/server_lists.h"

#include "services/files/json.h"

bool ParseDlcDirectory(std::string_view text, std::vector<std::string>& servers, std::vector<std::string>& pre_servers,
                       std::string& error, bool with_pre_download) {
  servers.clear();
  if (with_pre_download) pre_servers.clear();

  Json::Value root;
  if (!ParseJson(text, root, error)) return false;
  if (!JsonToStringList(root, "DlcAddr", servers)) {
    error = "Get DlcAddr failed";
    return false;
  }

  // "Others" is a JSON document inside a text.
  Json::Value others_text;
  if (with_pre_download && FindJsonMember(root, "Others", others_text)) {
    if (const auto others = ParseJson(JsonString(others_text).value_or(""))) {
      JsonToStringList(*others, "PreDlcAddr", pre_servers);
    }
  }
  return true;
}

bool ParsePcAddrList(std::string_view text, std::vector<std::string>& servers, std::string& error) {
  servers.clear();
  Json::Value root;
  std::vector<std::string> documents;
  Json::Value info;
  return ParseJson(text, root, error) && JsonToStringList(root, "info", documents) &&
         ParseJson(documents.front(), info, error) && JsonToStringList(info, "CN_pc_addr", servers);
}
