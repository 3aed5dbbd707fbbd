// Reading and writing JSON. Nothing here throws, whatever the shape or depth of a document; jsoncpp's own operator[]
// and as...() do, so use the accessors below on anything that came from a file or a server.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/files/native_path.h"

// False, with `out` untouched, for an empty, malformed or absurdly nested text.
bool ParseJson(std::string_view text, Json::Value& out, std::string& errors);
std::optional<Json::Value> ParseJson(std::string_view text);

// Empty when the file is missing or does not parse.
std::optional<Json::Value> ReadJsonFile(const NativePath& path);

// The direct member `key`; a null value when there is none or `object` is not an object. So calls can be chained.
const Json::Value& JsonMember(const Json::Value& object, std::string_view key);

// Searches the members in name order for a non-null `key`, looking inside arrays too but not inside member objects.
bool FindJsonMember(const Json::Value& object, std::string_view key, Json::Value& out);
// The same for use in expressions: null when there is none.
Json::Value FindJsonMember(const Json::Value& object, std::string_view key);

// Typed access: empty for null and for a value of another type, so that value_or supplies the default.
std::optional<std::string> JsonString(const Json::Value& value);  // Strings only.
std::optional<std::string> JsonText(const Json::Value& value);    // Also numbers and booleans, in their JSON form.
std::optional<int32_t> JsonInt(const Json::Value& value);         // Whole numbers that fit.
std::optional<int64_t> JsonInt64(const Json::Value& value);       // Whole numbers that fit.
std::optional<bool> JsonBool(const Json::Value& value);           // Also numbers: true unless 0.

// The texts of an array's elements, or the one text of any other value. Null gives an empty text; nested arrays and
// objects are skipped.
std::vector<std::string> JsonTexts(const Json::Value& value);

// Sets `out` to JsonTexts of the member that FindJsonMember finds. True when `out` is not empty.
bool JsonToStringList(const Json::Value& root, std::string_view key, std::vector<std::string>& out);

// The form of every JSON file: members in name order, one tab for each level, non-ASCII characters escaped.
std::string ToIndentedJson(const Json::Value& value);

// The form of request bodies: one line, UTF-8 as it is.
std::string ToCompactJson(const Json::Value& value);

// These two replace the file atomically.
bool WriteJsonFile(const NativePath& path, const Json::Value& value);
bool WriteStringListJson(const NativePath& path, const std::list<std::string>& items);

// Appends the texts of the array in the file to `out`. False when the file does not hold an array.
bool ReadStringListJson(const NativePath& path, std::list<std::string>& out);
