// The environment that started programs get: PATH and ComSpec as they were at the start, the rest as it is now.
#include "services/system/child_environment.h"

#include <gtest/gtest.h>

namespace {

TEST(ChildEnvironmentTest, TakesPathAndComSpecFromTheStartAndTheRestFromNow) {
  const struct {
    const char* what;
    EnvironmentEntries current, starting, expected;
  } kCases[] = {
      {"both changed, and spelt as they were",
       {LR"(=C:=C:\now)", LR"(ComSpec=C:\cef\dummy_cmd.exe)", L"HOME=now", LR"(path=C:\cef;C:\windows)", L"TEMP=t"},
       {LR"(=C:=C:\then)", LR"(COMSPEC=C:\windows\cmd.exe)", L"HOME=then", LR"(Path=C:\windows)", L"TEMP=t"},
       {LR"(=C:=C:\now)", LR"(COMSPEC=C:\windows\cmd.exe)", L"HOME=now", LR"(Path=C:\windows)", L"TEMP=t"}},
      {"added since the start", {L"A=1", L"ComSpec=x", L"PATH=y", L"Z=2"}, {L"A=0"}, {L"A=1", L"Z=2"}},
      {"removed since the start, put back in order",
       {L"ALLUSERSPROFILE=a", L"windir=w"},
       {L"ComSpec=c", L"Path=p"},
       {L"ALLUSERSPROFILE=a", L"ComSpec=c", L"Path=p", L"windir=w"}},
      {"only the exact names",
       {L"PATH=now", L"PATHEXT=.COM"},
       {L"PATH=then", L"PATHEXT=.EXE"},
       {L"PATH=then", L"PATHEXT=.COM"}},
      {"an empty value stays", {L"PATH=x"}, {L"PATH="}, {L"PATH="}},
      {"nothing at all", {}, {}, {}},
  };
  for (const auto& [what, current, starting, expected] : kCases) {
    EXPECT_EQ(WithStartingVariables(current, starting), expected) << what;
  }
}

TEST(ChildEnvironmentTest, BlocksEndWithTwoNuls) {
  using namespace std::string_literals;
  const std::pair<EnvironmentEntries, std::wstring> kCases[] = {
      {{L"A=1", L"=C:=C:\\"}, L"A=1\0=C:=C:\\\0\0"s},
      {{}, L"\0\0"s},
  };
  for (const auto& [entries, block] : kCases) {
    EXPECT_EQ(JoinEnvironmentBlock(entries), block);
    EXPECT_EQ(SplitEnvironmentBlock(block.c_str()), entries);
  }
}

}  // namespace
