// Reads the content-server addresses out of the directory server's answers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The directory answer. `pre_servers` is only touched when `with_pre_download` is set.
bool ParseDlcDirectory(std::string_view text, std::vector<std::string>& servers, std::vector<std::string>& pre_servers,
                       std::string& error, bool with_pre_download);

// The pre-download answer; true when it names at least one server.
bool ParsePcAddrList(std::string_view text, std::vector<std::string>& servers, std::string& error);
