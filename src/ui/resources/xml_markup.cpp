// The subset of XML that skins are written in.
#include "ui/resources/xml_markup.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "base/string_util.h"
#include "ui/resources/resource_file.h"
#include "ui/resources/skin_values.h"

namespace ui {
namespace {

constexpr size_t kNoElement = 0;
constexpr size_t kDocumentElement = 1;
constexpr size_t kErrorLocationLength = 49;

constexpr struct {
  std::wstring_view name;
  wchar_t character;
} kEntities[] = {{L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'}, {L"&apos;", L'\''}};

// The first that fits counts, so a comment comes before other declarations.
constexpr struct {
  std::wstring_view opening;
  std::wstring_view closing;
} kIgnoredSections[] = {{L"!--", L"-->"}, {L"!", L"->"}, {L"?", L"?>"}};

}  // namespace

const XmlMarkupNode::Element& XmlMarkupNode::Get() const {
  static const Element kNothing;
  return IsValid() ? elements_[index_] : kNothing;
}

XmlMarkupNode XmlMarkupNode::GetChild() const { return {elements_, Get().firstChild}; }
XmlMarkupNode XmlMarkupNode::GetSibling() const { return {elements_, Get().nextSibling}; }
XmlMarkupNode XmlMarkupNode::GetParent() const { return {elements_, Get().parent}; }

const std::wstring& XmlMarkupNode::GetName() const { return Get().name; }
const std::wstring& XmlMarkupNode::GetValue() const { return Get().text; }

std::span<const XmlAttribute> XmlMarkupNode::GetAttributes() const { return Get().attributes; }

int XmlMarkupNode::GetAttributeCount() const { return static_cast<int>(GetAttributes().size()); }

std::wstring_view XmlMarkupNode::GetAttributeName(int index) const {
  if (index < 0 || index >= GetAttributeCount()) return {};
  return GetAttributes()[index].name;
}

std::wstring_view XmlMarkupNode::GetAttributeValue(int index) const {
  if (index < 0 || index >= GetAttributeCount()) return {};
  return GetAttributes()[index].value;
}

std::optional<std::wstring_view> XmlMarkupNode::GetAttributeValue(std::wstring_view name) const {
  for (const XmlAttribute& attribute : GetAttributes()) {
    if (attribute.name == name) return attribute.value;
  }
  return {};
}

// A recursive descent that eats its way through `rest_`.
class XmlMarkup::Parser {
 public:
  Parser(XmlMarkup& markup, std::wstring_view text) : markup_(markup), elements_(markup.elements_), rest_(text) {}

  // Stops before the parent's closing tag.
  bool ParseChildren(size_t parent, int depth) {
    size_t previous = kNoElement;
    while (true) {
      Skip();
      if (rest_.empty() && MayEndInside(parent)) return true;
      if (rest_.starts_with(L"</")) return true;
      if (!Consume(L"<")) return Fail(L"Expected start tag");
      Skip();
      if (SkipIgnoredSection()) continue;
      if (depth >= kMaxDepth) return Fail(L"Elements are nested too deeply");

      const size_t index = elements_.size();
      elements_.emplace_back().parent = parent;
      (previous == kNoElement ? elements_[parent].firstChild : elements_[previous].nextSibling) = index;
      if (!ParseElement(index, depth)) return false;
      previous = index;
    }
  }

 private:
  // Skins get away with leaving their outermost element open.
  static bool MayEndInside(size_t element) { return element <= kDocumentElement; }

  bool ParseElement(size_t index, int depth) {
    Element& element = elements_[index];
    element.name = ReadName();
    if (rest_.empty()) return Fail(L"Error parsing element name");
    if (!ParseAttributes(element.attributes)) return false;
    if (Consume(L"/>")) return true;
    if (!Consume(L">")) return Fail(L"Expected start-tag closing");

    element.text = ReadTextUpTo(L'<');
    if (rest_.empty()) return MayEndInside(element.parent) || Fail(L"Expected end-tag start");

    // The children grow the table, and `element` does not survive that.
    if (!ParseChildren(index, depth + 1)) return false;
    return !Consume(L"</") || ParseClosingTag(elements_[index].name);
  }

  bool ParseClosingTag(std::wstring_view name) {
    Skip();
    const bool named = Consume(name);
    Skip();
    return (named && Consume(L">")) || Fail(L"Unmatched closing tag");
  }

  bool ParseAttributes(std::vector<XmlAttribute>& attributes) {
    for (Skip(); !rest_.empty() && rest_.front() != L'/' && rest_.front() != L'>'; Skip()) {
      XmlAttribute attribute;
      attribute.name = ReadName();
      Skip();
      if (!Consume(L"=")) return Fail(L"Error while parsing attributes");
      Skip();
      if (!Consume(L"\"")) return Fail(L"Expected attribute value");
      attribute.value = ReadTextUpTo(L'"');
      if (!Consume(L"\"")) return Fail(L"Error while parsing attribute string");
      if (attributes.size() < kMaxAttributes) attributes.push_back(std::move(attribute));
    }
    return true;
  }

  // A section that is never closed swallows the rest of the document.
  bool SkipIgnoredSection() {
    for (const auto& [opening, closing] : kIgnoredSections) {
      if (!Consume(opening)) continue;
      rest_.remove_prefix(std::min(rest_.find(closing), rest_.size()));
      Consume(closing);
      return true;
    }
    return false;
  }

  std::wstring ReadName() {
    const auto end = std::ranges::find_if_not(
        rest_, [](wchar_t code) { return std::iswalnum(code) || code == L'_' || code == L':'; });
    std::wstring name(rest_.begin(), end);
    rest_.remove_prefix(name.size());
    return name;
  }

  std::wstring ReadTextUpTo(wchar_t stop) {
    std::wstring text;
    while (!rest_.empty() && rest_.front() != stop) text += ReadCharacter();
    return text;
  }

  wchar_t ReadCharacter() {
    const wchar_t first = rest_.front();
    if (first == L'&') {
      for (const auto& [name, character] : kEntities) {
        if (Consume(name)) return character;
      }
    }
    rest_.remove_prefix(1);
    return first;
  }

  void Skip() { rest_ = SkipBlanks(rest_); }

  bool Consume(std::wstring_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }

  bool Fail(std::wstring_view message) { return markup_.Fail(message, rest_); }

  XmlMarkup& markup_;
  std::vector<Element>& elements_;
  std::wstring_view rest_;
};

bool XmlMarkup::LoadFromString(std::wstring_view text) {
  errorMessage_.clear();
  errorLocation_.clear();
  elements_.assign(1, Element());
  text = text.substr(0, text.find(L'\0'));
  return Parser(*this, SkipByteOrderMark(text)).ParseChildren(kNoElement, 0);
}

bool XmlMarkup::LoadFromMemory(std::string_view contents) {
  if (contents.empty()) return Fail(L"File is empty");
  if (contents.size() > kMaxFileSize) return Fail(L"File too large");
  return LoadFromString(base::Utf8ToWide(contents));
}

bool XmlMarkup::LoadFromFile(const std::wstring& path) {
  std::string contents;
  const ResourceFileResult result = ReadResourceFile(path, contents, kMaxFileSize);
  if (result == ResourceFileResult::kCannotOpen) return Fail(L"Error opening file");
  if (result == ResourceFileResult::kTooLarge) return Fail(L"File too large");
  if (result == ResourceFileResult::kCannotRead) return Fail(L"Could not read file");
  return LoadFromMemory(contents);
}

void XmlMarkup::Release() { elements_ = std::vector<Element>(); }

XmlMarkupNode XmlMarkup::GetRoot() const {
  if (elements_.size() <= kDocumentElement) return {};
  return {elements_.data(), kDocumentElement};
}

bool XmlMarkup::Fail(std::wstring_view message, std::wstring_view location) {
  errorMessage_ = message;
  errorLocation_ = location.substr(0, kErrorLocationLength);
  Release();
  return false;
}

}  // namespace ui
