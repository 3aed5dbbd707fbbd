// Starting, reloading and sharing the resources of the user interface.
#include "ui/core/global_manager.h"

#include <tuple>

#include "support/temp_dir.h"
#include "support/ui/ui_fixture.h"
#include "ui/resources/language_table.h"

namespace test {
namespace {

using ui::GlobalManager;

// An id without a text gives an empty string, which the tests below use to tell that no language
// was loaded.
std::wstring Text(std::wstring_view id) { return ui::LanguageTable::GetInstance().GetString(id); }

using GlobalManagerTest = UiTest;

TEST_F(GlobalManagerTest, TheGlobalFileDeclaresFontsColorsAndClasses) {
  // Several entries are faulty on purpose: "True" with a capital, a second font with the id "big",
  // a font without a name, and colors that lack a value or a name. Each must be passed over
  // without harm to its neighbors.
  AddFile("global.xml", R"(<Global defaultfontcolor="ink" disabledfontcolor="grey" linkfontcolor="x">
      <Font id="plain" name="Arial" bold="True"/>
      <Font id="big" name="Arial" size="20" bold="true" italic="true" underline="true" default="true"/>
      <Font id="big" name="Arial" size="30"/><Font id="nameless"/>
      <TextColor name="ink" value="#ff102030"/><TextColor name="blank"/><TextColor value="#ffffffff"/>
      <Class name="c" width="5"/><Image name="i"/></Global>)");
  // The fixture has already started the resources, so the new global.xml counts only after a
  // reload.
  GlobalManager::ReloadSkin();

  const ui::FontDescription& plain = GlobalManager::GetFont(L"plain")->GetDescription();
  // A font without a size gets 12, and only the lower case "true" switches bold on.
  EXPECT_EQ(std::tuple(plain.size, plain.bold), std::tuple(12, false));
  // The empty id asks for the default font. The size of 20 shows that the first "big" is kept and
  // the later one with size 30 is ignored.
  const ui::FontDescription& big = GlobalManager::GetFont(L"")->GetDescription();
  EXPECT_EQ(std::tuple(big.size, big.bold, big.italic, big.underline), std::tuple(20, true, true, true));
  EXPECT_EQ(GlobalManager::GetFont(L"nameless"), nullptr);
  EXPECT_EQ(GlobalManager::GetFont(L"default"), nullptr);

  // The default text color is held as a name, so it takes a second lookup to get from "ink" to its
  // value.
  EXPECT_EQ(GlobalManager::GetTextColor(GlobalManager::GetDefaultTextColor()), 0xFF102030);
  // The name is handed back as written, although no TextColor declares "grey".
  EXPECT_EQ(GlobalManager::GetDefaultDisabledTextColor(), L"grey");
  EXPECT_EQ(GlobalManager::GetTextColor(L""), 0u);
  // Skins may write bkcolor="red", but this table knows only the colors that global.xml declares.
  EXPECT_EQ(GlobalManager::GetTextColor(L"red"), 0u);
  // The attributes come back as text ready for a skin, without the name of the class.
  EXPECT_EQ(GlobalManager::GetClassAttributes(L"c"), LR"(width="5")");
}

TEST_F(GlobalManagerTest, AReloadRepaintsWindowsFromTheNewResources) {
  AddFile("test/a.png", MakePng({4, 4}, kRed));
  OpenContent(R"(<HBox><Control bkimage="a.png"/><Control bkcolor="accent"/></HBox>)");
  ASSERT_EQ(Pixel(50, 50), kRed);

  // The picture has the same name in both themes, so an image kept from the old one would show as
  // red after the reload.
  AddFile("other/test/a.png", MakePng({4, 4}, kGreen));
  AddFile("other/global.xml", R"(<Global><TextColor name="accent" value="#ff0000ff"/></Global>)");
  ui::Color seen = 0;
  // The callback runs once the new theme's colors are loaded, so it can already read the accent
  // color.
  GlobalManager::ReloadSkin(L"resources\\themes\\default\\other",
                            [&] { seen = GlobalManager::GetTextColor(L"accent"); });
  EXPECT_EQ(seen, kBlue);
  EXPECT_EQ(Pixel(50, 50), kGreen);
  EXPECT_EQ(Pixel(150, 50), kBlue);
}

TEST_F(GlobalManagerTest, ALanguageThatTheArchiveLacksKeepsTheTexts) {
  SetLanguageFile("STRING_OK = 确定");
  // No file exists for this language. The reload must then leave the old texts in place instead of
  // emptying the table.
  GlobalManager::SetLanguage(L"xx_XX");
  GlobalManager::ReloadSkin();
  EXPECT_EQ(Text(L"STRING_OK"), L"确定");
}

TEST_F(GlobalManagerTest, WithADamagedArchiveEverythingComesFromTheDisk) {
  const TempDir folder;
  WriteFile(folder.Path("lang/en.ini"), "STRING_OK = OK");
  WriteFile(folder.Path("theme/global.xml"), R"(<Global><TextColor name="ink" value="#ff102030"/></Global>)");
  // The fixture's own start has to be undone before another Startup can show what it loads by
  // itself.
  GlobalManager::Shutdown();
  EXPECT_EQ(GlobalManager::GetRenderFactory(), nullptr);
  // The bytes begin like a zip file, but they hold no directory of entries, so opening fails and
  // the reader keeps the reason.
  EXPECT_FALSE(GlobalManager::SetResourceZip(ui::ZipArchive::OpenMemory("PK, but no archive")));
  EXPECT_EQ(GlobalManager::GetResourceReader().GetLastZipError(), ui::ZipResult::kCannotOpen);

  // The theme and language folders are looked up below this path, which is passed with its closing
  // backslash.
  const std::wstring resources = folder.WidePath() + L"\\";
  GlobalManager::Startup(resources, {}, L"theme", L"en");
  EXPECT_EQ(Text(L"STRING_OK"), L"OK");
  EXPECT_EQ(GlobalManager::GetTextColor(L"ink"), 0xFF102030);

  // After this second shutdown the text and the color from the first start must be gone. Otherwise
  // the empty results below could not come from the missing theme and language.
  GlobalManager::Shutdown();
  GlobalManager::Startup(resources, {}, L"no_theme", L"no_language");
  EXPECT_EQ(Text(L"STRING_OK"), L"");
  EXPECT_EQ(GlobalManager::GetTextColor(L"ink"), 0u);
}

TEST_F(GlobalManagerTest, AWindowDoesWithoutMissingAndDamagedResources) {
  AddFile("global.xml", "<Global><Font");
  AddFile("public/bk_shadow.png", "no picture");
  // A PNG has 8 bytes of signature, then 8 bytes of chunk header, then the width. Twenty bytes
  // thus end before the height, so the file looks like a picture but cannot be decoded.
  AddFile("test/cut.png", MakePng({40, 40}, kRed).substr(0, 20));
  SetLanguageFile("\xFF\xFE\n=\n[");
  OpenWindow(R"(<Window size="200,100" textid="STRING_X"><HBox>
                  <Control bkimage="missing.png"/><Control bkimage="cut.png" bkcolor="red"/></HBox></Window>)");
  // The margin has no readable shadow image and is left unpainted.
  EXPECT_EQ(Pixel(5, 50), kTransparent);
  EXPECT_EQ(Pixel(50, 50), kBlack);
  EXPECT_EQ(Pixel(150, 50), kBlack);
}

TEST_F(GlobalManagerTest, OnlyFragmentsThatWereBuiltAreCached) {
  EXPECT_EQ(GlobalManager::CreateBox(L"item.xml"), nullptr);
  AddFile("item.xml", "<Window><Control/></Window>");
  // The file exists now, but its content is a Control and not a Box. The failure is not
  // remembered, so the corrected file works right away.
  EXPECT_EQ(GlobalManager::CreateBox(L"item.xml"), nullptr);
  AddFile("item.xml", R"(<Window><Box name="first"/></Window>)");
  EXPECT_EQ(GlobalManager::CreateBox(L"item.xml")->GetName(), L"first");

  AddFile("item.xml", R"(<Window><Box name="second"/></Window>)");
  GlobalManager::ReloadSkin();
  // A fragment that was built once survives even a reload of the skin.
  EXPECT_EQ(GlobalManager::CreateBox(L"item.xml")->GetName(), L"first");
  ui::Box box;
  EXPECT_TRUE(GlobalManager::FillBoxWithCache(&box, L"item.xml"));
  EXPECT_EQ(box.GetName(), L"first");
  // FillBox reads the file again, whereas FillBoxWithCache above still used the first version.
  EXPECT_TRUE(GlobalManager::FillBox(&box, L"item.xml"));
  EXPECT_EQ(box.GetName(), L"second");
}

}  // namespace
}  // namespace test
