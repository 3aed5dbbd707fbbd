// The numbers and texts with which the panels show how far a download has come.
#include "windows/main/progress_text.h"

#include "engine/settings.h"
#include "windows/byte_size.h"

namespace MainComponents {

float ByteProgress::Percent() const {
  return total > 0 ? static_cast<float>(done) / static_cast<float>(total) * 100 : 100;
}

std::wstring ByteProgress::SizeText() const {
  return L"(" + FormatByteSize(done) + L"/" + FormatByteSize(total) + L")";
}

std::wstring WithPercentSign(const std::wstring& number, int32_t language_type) {
  return LanguageCode(language_type) == "tr" ? L"%" + number : number + L"%";
}

}  // namespace MainComponents
