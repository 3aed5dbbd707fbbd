// Chunks, and the "<file>.cfg" that lists those of a partial download that are still outstanding.
#include "services/download/resume_file.h"

#include <algorithm>
#include <optional>

#include "services/files/file_io.h"
#include "services/files/json.h"

namespace {

bool NamesContent(const Json::Value& document, const std::string& md5) {
  return JsonString(JsonMember(document, "md5")) == md5;
}

bool Overlap(std::vector<ChunkRecord> chunks) {
  std::ranges::sort(chunks, {}, &ChunkRecord::begin);
  return std::ranges::adjacent_find(chunks, [](const auto& a, const auto& b) { return a.end >= b.begin; }) !=
         chunks.end();
}

// Empty when any entry makes no sense for a file of this size.
std::vector<ChunkRecord> ParseOutstandingChunks(const Json::Value& list, int32_t file_size) {
  if (!list.isArray()) return {};
  std::vector<ChunkRecord> chunks;
  for (const Json::Value& entry : list) {
    const std::optional<int32_t> index = JsonInt(JsonMember(entry, "index"));
    const std::optional<int32_t> begin = JsonInt(JsonMember(entry, "begin"));
    const std::optional<int32_t> end = JsonInt(JsonMember(entry, "end"));
    if (!index || !begin || !end) return {};
    const ChunkRecord chunk{*index, *begin, *end};
    if (chunk.IsComplete()) continue;
    if (chunk.begin < 0 || chunk.end >= file_size) return {};
    chunks.push_back(chunk);
  }
  if (Overlap(chunks)) return {};
  return chunks;
}

}  // namespace

std::vector<ChunkRecord> SplitIntoChunks(int32_t file_size) {
  std::vector<ChunkRecord> chunks;
  for (int32_t begin = 0, index = 0; begin < file_size; ++index) {
    const int32_t length = std::min(kChunkSize, file_size - begin);
    chunks.push_back({index, begin, begin + (length - 1)});
    begin += length;
  }
  return chunks;
}

std::string ResumeFilePath(const std::string& local_path) { return local_path + ".cfg"; }

bool ReadResumeFile(const std::string& local_path, const std::string& md5, int32_t file_size,
                    std::vector<ChunkRecord>& chunks) {
  chunks.clear();
  const std::optional<Json::Value> document = ReadJsonFile(ResumeFilePath(local_path));
  if (!document) return false;
  if (NamesContent(*document, md5) && FileExists(local_path)) {
    chunks = ParseOutstandingChunks(JsonMember(*document, "infoList"), file_size);
  }
  if (chunks.empty()) RemovePartialDownload(local_path);
  return !chunks.empty();
}

bool WriteResumeFile(const std::string& local_path, const std::string& md5, const std::vector<ChunkRecord>& chunks) {
  Json::Value document;
  document["md5"] = md5;
  Json::Value& list = document["infoList"] = Json::arrayValue;
  for (const ChunkRecord& chunk : chunks) {
    if (chunk.IsComplete()) continue;
    Json::Value& entry = list.append(Json::objectValue);
    entry["index"] = chunk.index;
    entry["begin"] = chunk.begin;
    entry["end"] = chunk.end;
  }
  // A resume file that a power cut has mangled only costs a fresh download, so it is not worth a flush.
  return WriteFileAtomically(ResumeFilePath(local_path), ToIndentedJson(document), Durability::kKill);
}

bool ResumeFileMd5Matches(const std::string& local_path, const std::string& md5) {
  const std::optional<Json::Value> document = ReadJsonFile(ResumeFilePath(local_path));
  return document && NamesContent(*document, md5);
}

void RemovePartialDownload(const std::string& local_path) {
  if (RemoveFile(local_path)) RemoveFile(ResumeFilePath(local_path));
}
