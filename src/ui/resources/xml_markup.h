// The subset of XML that skins are written in.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class XmlMarkup;

struct XmlAttribute {
  std::wstring name;
  std::wstring value;
};

// A view of one element, good until its markup is reloaded, released, moved or destroyed. An
// invalid node has no name, text, attributes or relatives.
class XmlMarkupNode {
 public:
  XmlMarkupNode() = default;

  bool IsValid() const { return index_ != 0; }
  explicit operator bool() const { return IsValid(); }

  XmlMarkupNode GetChild() const;
  XmlMarkupNode GetSibling() const;
  XmlMarkupNode GetParent() const;

  const std::wstring& GetName() const;
  // The text before the first child.
  const std::wstring& GetValue() const;

  // In document order.
  std::span<const XmlAttribute> GetAttributes() const;
  int GetAttributeCount() const;
  // Empty for an index out of range.
  std::wstring_view GetAttributeName(int index) const;
  std::wstring_view GetAttributeValue(int index) const;
  std::optional<std::wstring_view> GetAttributeValue(std::wstring_view name) const;

 private:
  friend class XmlMarkup;

  struct Element {
    std::wstring name;
    std::wstring text;
    std::vector<XmlAttribute> attributes;
    size_t firstChild = 0;
    size_t nextSibling = 0;
    size_t parent = 0;
  };

  XmlMarkupNode(const Element* elements, size_t index) : elements_(elements), index_(index) {}
  const Element& Get() const;

  const Element* elements_ = nullptr;
  size_t index_ = 0;
};

// Understands elements, attributes in double quotes, text, the five predefined entities, comments
// and processing instructions. A failed load leaves no document, and says why.
class XmlMarkup {
 public:
  static constexpr size_t kMaxFileSize = 4 << 20;
  static constexpr size_t kMaxAttributes = 64;  // Further ones are ignored.
  static constexpr int kMaxDepth = 128;

  bool LoadFromString(std::wstring_view text);
  // The UTF-8 contents of a file.
  bool LoadFromMemory(std::string_view contents);
  // Reads the disk alone, at the path as it stands: see ResourceReader::ResolvePath.
  bool LoadFromFile(const std::wstring& path);
  void Release();

  // Invalid when there is no element.
  XmlMarkupNode GetRoot() const;

  const std::wstring& GetErrorMessage() const { return errorMessage_; }
  // The stretch of the document at which parsing stopped.
  const std::wstring& GetErrorLocation() const { return errorLocation_; }

 private:
  class Parser;
  using Element = XmlMarkupNode::Element;

  bool Fail(std::wstring_view message, std::wstring_view location = {});

  // Entry 0 stands for "no element".
  std::vector<Element> elements_;
  std::wstring errorMessage_;
  std::wstring errorLocation_;
};

}  // namespace ui
