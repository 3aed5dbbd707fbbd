// Image attributes, decoding, the cache and nine-grid drawing.
#include "ui/render/image.h"

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "render_fixture.h"
#include "support/temp_dir.h"
#include "support/ui/zip_builder.h"
#include "ui/render/image_cache.h"
#include "ui/render/nine_grid.h"

namespace ui {
namespace {

using namespace test;
using Pieces = std::vector<std::pair<Rect, Rect>>;

// Turns attribute strings, nine-grid geometry and picture files into values the tests can compare.
// The attribute and nine-grid tests need no render context: they look at the parsed fields or at
// the list of pieces reported for a paint rectangle. The tests on ImageTest decode a file held in
// memory, draw it on the fixture's bitmap and read back the painted bounds and single pixels. The
// last ones put an archive and a folder on disk behind an image cache and follow who holds a
// picture, since that decides when it is reused, decoded again or freed.
ImageAttribute Parsed(std::wstring_view text) {
  Image image;
  image.SetImageString(text);
  return image.attribute;
}

// Keeps the pieces in the order they are visited, destination first and source second. The tiling
// tests read the last piece with back(), so they depend on that order as well as on the content.
Pieces PiecesOf(const NineGrid& grid, const Rect& paint) {
  Pieces pieces;
  grid.ForEachPiece(paint, [&](const Rect& to, const Rect& from) { pieces.emplace_back(to, from); });
  return pieces;
}

// Pairs are applied from left to right, and the first malformed one ends the reading: what came
// before stays, what follows keeps its default. In the row with fade=\"1\" the double quotes stop
// it, so the well-formed fade='2' after them is not applied either. A missing space between two
// pairs counts as malformed too. Text without any pair is taken whole as the file, spaces
// included. An unknown key is skipped, and a fade of 300 ends up as 300 - 256 = 44.
TEST(ImageAttribute, AppliesPairsUpToTheFirstMalformedOne) {
  const struct {
    const wchar_t *text, *file;
    int fade;
  } kCases[] = {{L"my picture.png", L"my picture.png", 255},
                {L" res = 'a b.png'  other='x' fade='300'", L"a b.png", 44},
                {L"file='a.png' fade=''", L"a.png", 255},
                {L"file='a.png'fade='1'", L"a.png", 255},
                {L"file='a.png' fade=\"1\" fade='2'", L"a.png", 255},
                {L"file='a.png' fade='1", L"a.png", 255},
                {L"file='a.png' fade=", L"a.png", 255}};
  for (const auto& [text, file, fade] : kCases) {
    EXPECT_EQ(Parsed(text).imageString, file) << text;
    EXPECT_EQ(Parsed(text).fade, fade) << text;
  }
  // The value is compared with case, so 'True' leaves xtiled off while 'true' turns ytiled on. A
  // rectangle with only two numbers fills left and top and leaves the other two at zero.
  const ImageAttribute rest = Parsed(L"xtiled='True' ytiled='true' playcount='2' corner='1,2'");
  EXPECT_FALSE(rest.xtiled);
  EXPECT_TRUE(rest.ytiled);
  EXPECT_EQ(rest.playCount, 2);
  EXPECT_EQ(rest.corner, (Rect{1, 2, 0, 0}));
}

// At 144 DPI lengths grow by 144 / 96 = 1.5, so 26 becomes 39. Since pairs take effect in the
// order they are read, destscale='false' only helps a dest that comes after it. The source counts
// pixels of the picture itself and must not grow with the display.
TEST(ImageAttribute, ScalesOnlyTheDestination) {
  const ScopedDpi dpi(144);
  EXPECT_EQ(Parsed(L"dest='0,0,26,26' destscale='false'").dest, (Rect{0, 0, 39, 39}));
  EXPECT_EQ(Parsed(L"destscale='false' dest='0,0,26,26'").dest, (Rect{0, 0, 26, 26}));
  EXPECT_EQ(Parsed(L"source='0,0,26,26'").source, (Rect{0, 0, 26, 26}));
}

// A 10 x 10 source tiled over 25 x 12 gives columns of 10, 10 and 5 and rows of 10 and 2, which
// makes six pieces. The last one is 5 x 2, and its source is cut to the same size instead of being
// squeezed. With one axis tiled, the other is stretched: the source keeps its full 10 pixels there
// while the destination spans the whole side.
TEST(NineGrid, CutsTheLastTilesShort) {
  const Rect dest{0, 0, 25, 12};
  const Rect source{100, 100, 110, 110};
  const Pieces both = PiecesOf({dest, source, {}, true, true}, dest);
  ASSERT_EQ(both.size(), 6u);
  EXPECT_EQ(both.back(), std::pair(Rect{20, 10, 25, 12}, Rect{100, 100, 105, 102}));
  EXPECT_EQ(PiecesOf({dest, source, {}, true, false}, dest).back(),
            std::pair(Rect{20, 0, 25, 12}, Rect{100, 100, 105, 110}));
  EXPECT_EQ(PiecesOf({dest, source, {}, false, true}, dest).back(),
            std::pair(Rect{0, 10, 25, 12}, Rect{100, 100, 110, 102}));
}

// A piece is reported whole as soon as the paint rectangle touches it; it is not cut to that
// rectangle. Painting from x = 97 and y = 10 to 20 meets only the right edge between the corners,
// 96 to 100 by 4 to 96. The second grid would hold 2^23 tiles of 2 pixels along each axis, so the
// first tile has to be computed, not reached by stepping: 501 / 2 = 250, and 250 * 2 = 500.
TEST(NineGrid, VisitsOnlyWhatIsRepainted) {
  const NineGrid grid{{0, 0, 100, 100}, {0, 0, 12, 12}, {4, 4, 4, 4}};
  EXPECT_EQ(PiecesOf(grid, grid.dest).size(), 9u);
  EXPECT_EQ(PiecesOf(grid, {97, 10, 200, 20}), (Pieces{{{96, 4, 100, 96}, {8, 4, 12, 8}}}));
  EXPECT_EQ(PiecesOf({{0, 0, 1 << 24, 1 << 24}, {0, 0, 2, 2}, {}, true, true}, {501, 501, 502, 502}),
            (Pieces{{{500, 500, 502, 502}, {0, 0, 2, 2}}}));
  // Corners that leave no middle to tile.
  EXPECT_EQ(PiecesOf({grid.dest, {0, 0, 8, 8}, grid.corners, true, true}, grid.dest).size(), 4u);
}

class ImageTest : public RenderFixture {
 protected:
  // A failed decode is reported here but does not stop the test, because EXPECT is used in a
  // function that returns a value. The name passed to the loader is only a label; the bytes come
  // from `file`.
  static Image Load(const std::string& file, std::wstring_view attributes = {}) {
    Image image;
    image.SetImageString(attributes);
    image.imageInfo = ImageInfo::LoadFromMemory(file, L"picture");
    EXPECT_NE(image.imageInfo, nullptr);
    return image;
  }

  // Clears the context before drawing, so the result covers this one call, and the pixels stay
  // behind for At and BoundsOf. With the default fade the image's own attribute decides.
  Rect Draw(const Image& image, const Rect& bounds, std::wstring_view modify = {}, int fade = kImageOwnFade) {
    return Painted([&] { image.Draw(*context_, kAll, bounds, modify, fade); });
  }
};

// A corner of 10 is drawn 15 pixels wide at 144 DPI but still read as 10 from the picture. In
// bounds of 100 x 80 that leaves a middle of 70 x 50, from 25,25 to 95,75. The half transparent
// blue 0x800000FF is stored premultiplied, hence 0x80000080.
TEST_F(ImageTest, CornersGrowWithTheDpiAndTheRestStretches) {
  const ScopedDpi dpi(144);
  const Image image = Load(MakeFramedPng({24, 24}, 10, kRed, 0x800000FF), L"corner='10,10,10,10'");
  EXPECT_EQ(Draw(image, {10, 10, 110, 90}), (Rect{10, 10, 110, 90}));
  EXPECT_EQ(BoundsOf(0x80000080), (Rect{25, 25, 95, 75}));
  EXPECT_EQ(CountPixels(*context_, kRed), 100 * 80 - 70 * 50);
}

TEST_F(ImageTest, StretchesSmoothlyWithoutSeamsOrBleeding) {
  // Black and white, in a red frame that is not part of the source.
  const Image image = Load(MakePng({4, 1},
                                   [](int x, int) {
                                     // One colour per column. The red ones lie just outside the
                                     // source rectangle, where a smoothing filter would pick them
                                     // up if it read beyond the edge.
                                     return std::array{kRed, kBlack, kWhite, kRed}[x];
                                   }),
                           L"source='1,0,3,1'");
  for (const int fade : {255, 128}) {
    EXPECT_EQ(Draw(image, {0, 0, 100, 10}, {}, fade), (Rect{0, 0, 100, 10}));
    std::set<Color> shades;
    // A pixel passes only if red, green and blue are equal, so a trace of the red frame would
    // show. Its alpha must match the fade right up to the borders, which rules out edges that fade
    // away. More than 20 shades prove a gradual change; without smoothing there would be two.
    for (int x = 0; x < 100; ++x) {
      const Color pixel = At(x, 9);
      EXPECT_THAT(pixel, IsNearColor(WithAlpha((pixel & 0xFF) * 0x010101, fade))) << x;
      shades.insert(pixel);
    }
    EXPECT_GT(shades.size(), 20u);
  }
}

// Corners of 6 grow to 9 pixels, and bounds of 61 x 42 leave an uneven middle of 43 x 24, so
// scaled pieces do not meet on convenient pixels. A gap or a half covered edge would show as an
// alpha below opaque.
TEST_F(ImageTest, EnlargedCornersLeaveNoSeamAndRepaintAlike) {
  const ScopedDpi dpi(144);
  const Image image =
      Load(MakePng({16, 16}, [](int x, int y) { return (x + y) % 2 ? kRed : kBlue; }), L"corner='6,6,6,6'");
  for (const int left : {0, 7, 33}) {
    const Rect bounds{left, left, left + 61, left + 42};
    Draw(image, bounds);
    for (int y = bounds.top; y < bounds.bottom; ++y) {
      for (int x = bounds.left; x < bounds.right; ++x) ASSERT_EQ(AlphaOf(At(x, y)), kOpaque) << x << "," << y;
    }

    // Read before the next Painted call, which wipes the context. The partial repaint must stay
    // within `part` and give this pixel the same colour, or a window refreshed in strips would
    // show where they meet.
    const Color in_whole = At(left + 30, left + 20);
    const Rect part{left + 29, left + 18, left + 35, left + 25};
    EXPECT_EQ(Painted([&] { image.Draw(*context_, part, bounds, {}, kImageOwnFade); }), part);
    EXPECT_EQ(At(left + 30, left + 20), in_whole);
  }
}

// The destination is relative to the bounds: 20 + 5 = 25. A modify string and an explicit fade
// take the place of the image's own values for that call only, as the later draws from the same
// const image show.
TEST_F(ImageTest, ACallerMayOverrideTheAttribute) {
  const Image image = Load(MakePng({10, 10}, kRed), L"dest='5,5,15,15' fade='128'");
  EXPECT_EQ(Draw(image, {20, 20, 80, 80}), (Rect{25, 25, 35, 35}));
  EXPECT_THAT(At(25, 25), IsNearColor(0x80800000, 1));
  EXPECT_EQ(Draw(image, {20, 20, 80, 80}, L"dest='0,0,4,4'", 255), (Rect{20, 20, 24, 24}));
  EXPECT_EQ(At(20, 20), kRed);
  // The picture is only 10 x 10, so half of the requested source exists on each axis. The
  // destination shrinks in the same proportion, from 40 to 20, instead of stretching what is
  // there. A source wholly outside the picture paints nothing.
  EXPECT_EQ(Draw(image, kAll, L"dest='0,0,40,40' source='0,0,20,20'"), (Rect{0, 0, 20, 20}));
  EXPECT_EQ(Draw(image, kAll, L"source='50,50,60,60'"), Rect());
}

// The stored pixel is premultiplied, 0x80800000. A plain copy shows its red of 0x80 alone, while
// blending lets about half of the blue through, 0x7F. Either the alpha flag or a transparent
// target is enough to require blending.
TEST_F(ImageTest, AGdiBitmapIsCopiedOnlyWhereAlphaDoesNotMatter) {
  const Image image = Load(MakePng({4, 4}, 0x80FF0000));
  const auto draw = [&](bool alpha_channel, bool transparent) {
    context_->DrawColor(kAll, kBlue, kOpaque);
    context_->SetRenderTransparent(transparent);
    context_->DrawImage(kAll, image.imageInfo->GetFrame(0)->GetBitmap(), alpha_channel, {0, 0, 20, 20}, {0, 0, 4, 4},
                        {}, kOpaque, false, false);
    // The alpha is overwritten so that the comparison rests on the colour channels, which are
    // enough to tell a copy from a blend.
    return WithAlpha(At(10, 10), kOpaque);
  };
  EXPECT_THAT(draw(false, false), IsNearColor(0xFF800000));
  EXPECT_THAT(draw(true, false), IsNearColor(0xFF80007F));
  EXPECT_THAT(draw(false, true), IsNearColor(0xFF80007F));
}

TEST_F(ImageTest, DecodesEveryFrameWithItsDelay) {
  Image image = Load(MakeGif({6, 4}, {{kRed, 2}, {kGreen, 7}, {kBlue, 300}}));
  const ImageInfo& info = *image.imageInfo;
  ASSERT_EQ(info.GetFrameCount(), 3);
  const struct {
    int frame;
    Color color;
    uint32_t delay;
  } kCases[] = {{0, kRed, 2}, {1, kGreen, 7}, {2, kBlue, 300}, {3, 0, 0}, {-1, 0, 0}};
  // Index 3 is one past the end and -1 lies before the start; both draw nothing and report a delay
  // of 0. Draw clears first, so a colour of 0 cannot be left over from the previous frame. The
  // point 5,3 is the last pixel of the 6 x 4 picture.
  for (const auto& [frame, color, delay] : kCases) {
    image.currentFrame = frame;
    Draw(image, Rect::FromSize(info.GetSize()));
    EXPECT_EQ(At(5, 3), color) << frame;
    EXPECT_EQ(info.GetFrameDelay(frame), delay) << frame;
  }
}

// An animation of 1001 frames is refused as a whole: the loader returns null and does not hand out
// a shortened one.
TEST_F(ImageTest, RefusesMoreFramesThanItHasHandlesFor) {
  EXPECT_FALSE(ImageInfo::LoadFromMemory(MakeGif({1, 1}, std::vector<GifFrame>(1001, {kRed, 1})), L"long.gif"));
}

// A single centre pixel with alpha 0xFE is enough to make the picture count as transparent. Having
// an alpha channel in the file is not the question.
TEST_F(ImageTest, ThePixelsDecideAboutAlpha) {
  const Image opaque = Load(MakePng({3, 3}, kRed));
  EXPECT_FALSE(opaque.imageInfo->HasAlpha());
  EXPECT_FALSE(opaque.imageInfo->HasFrameDelays());
  EXPECT_TRUE(Load(MakeFramedPng({3, 3}, 1, kRed, 0xFEFF0000)).imageInfo->HasAlpha());
}

TEST_F(ImageTest, APictureIsCachedAsLongAsItIsHeld) {
  const std::string png = MakePng({2, 2}, kRed);
  const std::string zip = MakeZip(
      {{"theme/a.png", png}, {"cut.png", png.substr(0, 20)}, {"empty.png"}, {"theme/cut.png", png.substr(0, 20)}});
  const TempDir folder;
  WriteFile(folder.Path("loose.png"), png);
  WriteFile(folder.Path("theme/cut.png"), png);
  ResourceReader reader;
  reader.SetArchive(ZipArchive::OpenMemory(zip));
  // Held by pointer so that the cache can be destroyed before the last picture it handed out.
  auto cache = std::make_unique<ImageCache>(reader);

  for (const wchar_t* bad : {L"cut.png", L"empty.png", L"missing.png"}) {
    EXPECT_EQ(cache->GetImage(bad), nullptr) << bad;
  }
  EXPECT_NE(cache->GetImage(folder.WidePath("loose.png")), nullptr);
  {
    // A picture that the archive holds damaged is taken from the disk.
    const ScopedWorkingDirectory inside(folder.Path());
    EXPECT_NE(cache->GetImage(L"theme/cut.png"), nullptr);
  }
  // The cache does not keep pictures alive. The results above were temporaries, so nothing is left
  // to count, and this lookup does not load anything itself.
  EXPECT_EQ(cache->GetCachedImage(L"theme/a.png"), nullptr);
  EXPECT_EQ(cache->GetCount(), 0u);

  // Backslashes and the step through main\\.. are resolved before the lookup, so both spellings
  // reach the same entry.
  std::shared_ptr<ImageInfo> old = cache->GetImage(L"theme\\main\\..\\a.png");
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(cache->GetImage(L"theme/a.png"), old);

  // Clearing forgets the entry although `old` still holds the picture, so the next request decodes
  // a second one under the same name. Releasing `old` afterwards must not remove the entry that
  // now belongs to `reloaded`.
  cache->Clear();
  std::shared_ptr<ImageInfo> reloaded = cache->GetImage(L"theme/a.png");
  EXPECT_NE(reloaded, old);
  old.reset();
  EXPECT_EQ(cache->GetCachedImage(L"theme/a.png"), reloaded);

  const HBITMAP pixels = reloaded->GetFrame(0)->GetBitmap();
  // The picture outlives its cache here, so its release must not rely on the cache still being
  // there. An object type of 0 means the GDI handle has been deleted.
  cache.reset();
  reloaded.reset();
  EXPECT_EQ(::GetObjectType(pixels), 0u);
}

// What a window is about to paint is decoded side by side, and handed out as if it had been decoded when asked for.
TEST_F(ImageTest, PicturesDecodedAheadAreTakenOnce) {
  const std::string zip = MakeZip({{"theme/a.png", MakePng({2, 2}, kRed)},
                                   {"theme/b.png", MakePng({3, 1}, kRed)},
                                   {"theme/cut.png", MakePng({2, 2}, kRed).substr(0, 20)}});
  const TempDir folder;
  WriteFile(folder.Path("theme/cut.png"), MakePng({5, 5}, kRed));
  ResourceReader reader;
  reader.SetArchive(ZipArchive::OpenMemory(zip));
  ImageCache cache(reader);

  // One batch mixes a duplicate, a path that needs resolving, a damaged file and a missing one.
  // None of them may spoil the others, and the later lookups use the resolved spelling.
  cache.Prefetch({L"theme/a.png", L"theme\\main\\..\\b.png", L"theme/cut.png", L"missing.png", L"theme/a.png"});
  const std::shared_ptr<ImageInfo> a = cache.GetImage(L"theme/a.png");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetSize(), (Size{2, 2}));
  EXPECT_EQ(cache.GetImage(L"theme\\a.png"), a);
  const std::shared_ptr<ImageInfo> b = cache.GetImage(L"theme/b.png");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetSize(), (Size{3, 1}));
  {
    // The folder becomes the working directory only once the picture is asked for. The sizes tell
    // the sources apart: 5 x 5 comes from the disk, 2 x 2 would be the archive's.
    const ScopedWorkingDirectory inside(folder.Path());
    const std::shared_ptr<ImageInfo> cut = cache.GetImage(L"theme/cut.png");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetSize(), (Size{5, 5}));
  }
  EXPECT_EQ(cache.GetImage(L"missing.png"), nullptr);

  // What is dropped, or cleared while still being decoded, is decoded again when asked for.
  cache.Prefetch({L"theme/b.png"});
  // `a` and `b` are still held at this point, so it is Clear that makes the cache forget them. The
  // second Prefetch starts while work from the first may still be running, and both names must
  // load normally in the end.
  cache.Clear();
  cache.Prefetch({L"theme/a.png"});
  cache.DropPrefetched();
  EXPECT_NE(cache.GetImage(L"theme/a.png"), nullptr);
  EXPECT_NE(cache.GetImage(L"theme/b.png"), nullptr);
}

}  // namespace
}  // namespace ui
