// Paths as text: the launcher's fixed folders, normalising, splitting, and checks of names that a server sent.
#pragma once

#include <string>
#include <string_view>

// What the launcher calls the folder that it installs the game into.
inline constexpr wchar_t kGameFolderName[] = L"Ostrevain Game";

// The fixed folders. None ends with a separator; all but the last are relative to the working directory.
const std::string& GetSaveDirA();             // .\save
const std::wstring& GetSaveDirW();            // .\save
const std::string& GetUpdateDirA();           // .\update
const std::wstring& GetUpdateDirW();          // .\update
const std::wstring& GetExceptionDirW();       // .\exception
const std::string& GetPreDownloadDirA();      // .\update\predownload
const std::wstring& GetDefaultInstallDirW();  // "Ostrevain Game" beside the executable

// Turns every "/" into "\", then makes sure that the path ends with a separator (`trailing`) or with none.
std::string NormalizeDirA(std::string path, bool trailing);
std::wstring NormalizeDirW(std::wstring path, bool trailing);

// The normalised folder, its separator, and `name` as it is.
std::string JoinPath(std::string folder, std::string_view name);
std::wstring JoinPath(std::wstring folder, std::wstring_view name);

// Splits at the last separator. False, with the outputs untouched, when there is none after the first character.
bool SplitPathA(std::string path, std::string& folder, std::string& name);
bool SplitPathW(std::wstring path, std::wstring& folder, std::wstring& name);

// Resolves a relative path against the working directory. The path need not exist.
std::wstring MakeAbsolutePath(const std::wstring& path);

// The drive letter of the path made absolute, without its colon; empty for a network path.
std::wstring GetPathDrive(const std::wstring& path);

// Whether `name` is one ordinary file or folder name: valid UTF-8, not empty, no separator, colon, wildcard or control
// character, no device name, and no dot or blank at its end (Windows drops those, which also rules out "." and "..").
bool IsPlainName(std::string_view name);

// Whether `path` stays below the folder that it is appended to: plain names joined by "/" or "\". A "." component or
// a doubled separator in front of the last name is harmless and allowed.
bool IsSafeRelativePath(std::string_view path);
