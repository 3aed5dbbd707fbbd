// The skin markup's grammar and its errors.
#include "ui/resources/xml_markup.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace ui {
namespace {

// Every element as name[attribute=value]'text'(children).
std::wstring Outline(XmlMarkupNode node) {
  std::wstring outline;
  for (; node; node = node.GetSibling()) {
    outline += node.GetName();
    for (const auto& [name, value] : node.GetAttributes()) outline += L"[" + name + L"=" + value + L"]";
    if (!node.GetValue().empty()) outline += L"'" + node.GetValue() + L"'";
    outline += L"(" + Outline(node.GetChild()) + L")";
  }
  return outline;
}

std::wstring Repeat(std::wstring_view text, int count) {
  std::wstring repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

TEST(XmlMarkup, BuildsTheTree) {
  const struct {
    const wchar_t* text;
    const wchar_t* expected;
  } kCases[] = {
      {L"<?xml version=\"1.0\"?>\n<a><b/> <c><d /></c></ a >", L"a(b()c(d()))"},
      {L"<a x = \"1\"y=\"it's > 2\"/>", L"a[x=1][y=it's > 2]()"},
      {L"<a x=\"&lt;&gt;&quot;&apos;&amp;amp;&#65;&\"/>", L"a[x=<>\"'&amp;&#65;&]()"},
      {L"<a> one\n  &amp; two </a>", L"a' one\n  & two '()"},
      {L"<a><!-- x -> <b/> --><c/></a>", L"a(c())"},
      {L"\uFEFF<a/><b/>", L"a()b()"},
      {L"<a><b/>", L"a(b())"},
      {L"<!DOCTYPE x><a/>", L""},
      {L"", L""},
  };
  XmlMarkup markup;
  for (const auto& [text, expected] : kCases) {
    EXPECT_TRUE(markup.LoadFromString(text)) << text;
    EXPECT_EQ(Outline(markup.GetRoot()), expected) << text;
  }
}

TEST(XmlMarkup, SaysWhatIsWrongAndWhere) {
  const struct {
    const wchar_t *text, *message, *location;
  } kCases[] = {
      {L"plain", L"Expected start tag", L"plain"},
      {L"<a><b><c/>", L"Expected start tag", L""},
      {L"<a", L"Error parsing element name", L""},
      {L"<a /x>", L"Expected start-tag closing", L"/x>"},
      {L"<a><b><c>text", L"Expected end-tag start", L""},
      {L"<a><b></a>", L"Unmatched closing tag", L"a>"},
      {L"<a></ab>", L"Unmatched closing tag", L"b>"},
      {L"<a x-y=\"1\"/>", L"Error while parsing attributes", L"-y=\"1\"/>"},
      {L"<a x='1'/>", L"Expected attribute value", L"'1'/>"},
      {L"<a x=\"1/>", L"Error while parsing attribute string", L""},
  };
  XmlMarkup markup;
  for (const auto& [text, message, location] : kCases) {
    EXPECT_FALSE(markup.LoadFromString(text)) << text;
    EXPECT_EQ(markup.GetErrorMessage(), message) << text;
    EXPECT_EQ(markup.GetErrorLocation(), location) << text;
    EXPECT_FALSE(markup.GetRoot());
  }
  EXPECT_TRUE(markup.LoadFromString(L"<a/>"));
  EXPECT_EQ(markup.GetErrorMessage(), L"");
}

TEST(XmlMarkup, NodesAnswerSafelyBeyondTheTree) {
  XmlMarkup markup;
  ASSERT_TRUE(markup.LoadFromString(L"<a x=\"first\"" + Repeat(L" x=\"\"", 63) + L" y=\"\"><b/></a>"));
  const XmlMarkupNode root = markup.GetRoot();
  EXPECT_EQ(root.GetAttributeCount(), 64);
  EXPECT_EQ(root.GetAttributeValue(L"x"), L"first");
  EXPECT_EQ(root.GetAttributeValue(L"y"), std::nullopt);
  EXPECT_EQ(root.GetAttributeName(64), L"");
  EXPECT_EQ(root.GetChild().GetParent().GetName(), L"a");
  EXPECT_FALSE(root.GetParent().GetChild());
}

TEST(XmlMarkup, LimitsNesting) {
  XmlMarkup markup;
  EXPECT_TRUE(markup.LoadFromString(Repeat(L"<a>", XmlMarkup::kMaxDepth) + Repeat(L"</a>", XmlMarkup::kMaxDepth)));
  EXPECT_FALSE(markup.LoadFromString(Repeat(L"<a>", 200'000)));
  EXPECT_EQ(markup.GetErrorMessage(), L"Elements are nested too deeply");
}

TEST(XmlMarkup, LoadsFilesOfReasonableSize) {
  const test::TempDir folder;
  XmlMarkup markup;
  const auto load = [&](const std::string& contents) {
    test::WriteFile(folder.Path("skin.xml"), contents);
    return markup.LoadFromFile(folder.WidePath("skin.xml")) ? Outline(markup.GetRoot()) : markup.GetErrorMessage();
  };
  const std::string largest = "<a/>" + std::string(XmlMarkup::kMaxFileSize - 4, ' ');
  EXPECT_EQ(load("\xEF\xBB\xBF<a text=\"开始\"/>"), L"a[text=开始]()");
  EXPECT_EQ(load(largest), L"a()");
  EXPECT_EQ(load(largest + ' '), L"File too large");
  EXPECT_EQ(load(""), L"File is empty");
  EXPECT_FALSE(markup.LoadFromFile(folder.WidePath("missing.xml")));
  EXPECT_EQ(markup.GetErrorMessage(), L"Error opening file");
}

}  // namespace
}  // namespace ui
