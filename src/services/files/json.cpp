// Reading and writing JSON without exceptions.
#include "services/files/json.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

#include "services/files/file_io.h"

namespace {

const Json::Value* SearchMember(const Json::Value& object, std::string_view key) {
  if (!object.isObject()) return nullptr;
  for (auto member = object.begin(); member != object.end(); ++member) {
    if (!member->isNull() && member.name() == key) return &*member;
    if (!member->isArray()) continue;
    for (const Json::Value& element : *member) {
      if (const Json::Value* found = SearchMember(element, key)) return found;
    }
  }
  return nullptr;
}

bool IsContainer(const Json::Value& value) { return value.isArray() || value.isObject(); }

}  // namespace

bool ParseJson(std::string_view text, Json::Value& out, std::string& errors) {
  errors.clear();
  if (text.empty()) return false;
  const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  Json::Value root;
  try {
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !errors.empty()) return false;
  } catch (const std::exception& error) {
    // This is how jsoncpp reports nesting beyond its limit.
    errors = error.what();
    return false;
  }
  out = std::move(root);
  return true;
}

std::optional<Json::Value> ParseJson(std::string_view text) {
  Json::Value root;
  std::string errors;
  if (!ParseJson(text, root, errors)) return std::nullopt;
  return root;
}

std::optional<Json::Value> ReadJsonFile(const NativePath& path) {
  std::string text;
  if (!ReadFileToStringW(path.str(), text)) return std::nullopt;
  return ParseJson(text);
}

const Json::Value& JsonMember(const Json::Value& object, std::string_view key) {
  const Json::Value* member = object.isObject() ? object.find(key.data(), key.data() + key.size()) : nullptr;
  return member ? *member : Json::Value::nullSingleton();
}

bool FindJsonMember(const Json::Value& object, std::string_view key, Json::Value& out) {
  const Json::Value* found = SearchMember(object, key);
  if (found) out = *found;
  return found != nullptr;
}

Json::Value FindJsonMember(const Json::Value& object, std::string_view key) {
  Json::Value value;
  return FindJsonMember(object, key, value) ? value : Json::Value();
}

std::optional<std::string> JsonString(const Json::Value& value) {
  return value.isString() ? std::optional(value.asString()) : std::nullopt;
}

std::optional<std::string> JsonText(const Json::Value& value) {
  return value.isNull() || IsContainer(value) ? std::nullopt : std::optional(value.asString());
}

std::optional<int32_t> JsonInt(const Json::Value& value) {
  return value.isInt() ? std::optional(value.asInt()) : std::nullopt;
}

std::optional<int64_t> JsonInt64(const Json::Value& value) {
  return value.isInt64() ? std::optional(value.asInt64()) : std::nullopt;
}

std::optional<bool> JsonBool(const Json::Value& value) {
  return value.isBool() || value.isNumeric() ? std::optional(value.asBool()) : std::nullopt;
}

std::vector<std::string> JsonTexts(const Json::Value& value) {
  std::vector<std::string> texts;
  const auto append = [&texts](const Json::Value& item) {
    if (!IsContainer(item)) texts.push_back(item.asString());
  };
  if (value.isArray()) {
    for (const Json::Value& element : value) append(element);
  } else {
    append(value);
  }
  return texts;
}

bool JsonToStringList(const Json::Value& root, std::string_view key, std::vector<std::string>& out) {
  const Json::Value* found = SearchMember(root, key);
  out = found ? JsonTexts(*found) : std::vector<std::string>();
  return !out.empty();
}

std::string ToIndentedJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "\t";
  return Json::writeString(builder, value);
}

std::string ToCompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

bool WriteJsonFile(const NativePath& path, const Json::Value& value) {
  return WriteFileAtomically(path, ToIndentedJson(value));
}

bool WriteStringListJson(const NativePath& path, const std::list<std::string>& items) {
  Json::Value array(Json::arrayValue);
  for (const std::string& item : items) array.append(item);
  return WriteJsonFile(path, array);
}

bool ReadStringListJson(const NativePath& path, std::list<std::string>& out) {
  const std::optional<Json::Value> root = ReadJsonFile(path);
  if (!root || !root->isArray()) return false;
  for (std::string& text : JsonTexts(*root)) out.push_back(std::move(text));
  return true;
}
