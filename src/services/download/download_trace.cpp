// "save\dltrace.log": one line for each irregular transfer event of this run.
#include "services/download/download_trace.h"

#include <windows.h>

#include "base/scoped_handle.h"
#include "services/files/file_io.h"
#include "services/files/paths.h"

namespace {

std::wstring TracePath() { return JoinPath(GetSaveDirW(), L"dltrace.log"); }

}  // namespace

void ClearTrace() { CreateForWriting(TracePath()); }

void AppendTrace(const std::string& line) {
  const base::ScopedHandle file(::CreateFileW(TracePath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  const std::string text = line + '\n';
  WriteBytes(file.get(), text.data(), text.size());
}
