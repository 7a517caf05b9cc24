// The GIF writer: frames, palettes, frame delays and the looping extension as giflib reads them.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>

#include "CodecTestSupport.h"
#include "imaging/codecs/GifEncoder.h"
#include "imaging/codecs/ImageIO.h"

using namespace qx;
using namespace qxtest;

namespace {

// Holds a GIF read whole into memory by giflib. A failed open and a failed DGifSlurp both leave
// gif null, so one null check in a test covers either failure, and the destructor closes only a
// file that is still open.
struct SlurpedGif {
  GifFileType* gif = nullptr;
  explicit SlurpedGif(const std::string& path) {
    int err = 0;
    gif = DGifOpenFileName(path.c_str(), &err);
    if (gif && DGifSlurp(gif) != GIF_OK) {
      DGifCloseFile(gif, &err);
      gif = nullptr;
    }
  }
  ~SlurpedGif() {
    int err = 0;
    if (gif) DGifCloseFile(gif, &err);
  }
  // The colour of frame f at (x, y) as red, green, blue.
  Rgb colour(int f, int x, int y) const {
    const SavedImage& im = gif->SavedImages[f];
    // A frame's local colour map wins over the screen's global map.
    const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
    // RasterBits is row-major with the frame's own width, so (x, y) are frame coordinates: in a
    // 6-wide frame, (5, 3) reads index 3 * 6 + 5 = 23.
    const GifColorType c = map->Colors[im.RasterBits[y * im.ImageDesc.Width + x]];
    return {c.Red, c.Green, c.Blue};
  }
};

// Picture pixels are stored blue, green, red (pixel()[2] is red in the checks below), so fill
// receives the RGB triple reversed to match that order.
Picture flat(int w, int h, Rgb c) {
  Picture p(w, h);
  p.fill(static_cast<std::uint8_t>(c[2]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[0]));
  return p;
}

}  // namespace

TEST(GifWriter, AnimationCarriesLoopExtensionDelaysAndEveryFrame) {
  const auto dir = scratchDir("gif-writer");
  const Picture a = flat(6, 4, {200, 10, 10}), b = flat(6, 4, {10, 200, 10});
  Picture c = testPattern(8, 8);  // bigger than the screen and many colours: cut to 6 x 4
  const auto path = (dir / "anim.gif").string();
  // Each pair is a picture and its delay. The delays come back unchanged in giflib's graphics
  // control blocks, which count in hundredths of a second.
  writeGif({{&a, 9}, {&b, 0}, {&c, 65}}, path, {true, true});

  SlurpedGif g(path);
  ASSERT_NE(g.gif, nullptr);
  EXPECT_EQ(g.gif->SWidth, 6);
  EXPECT_EQ(g.gif->SHeight, 4);
  // This is ASSERT rather than EXPECT because the loops below index SavedImages 0 to 2.
  ASSERT_EQ(g.gif->ImageCount, 3);
  const int delays[3] = {9, 0, 65};
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    GraphicsControlBlock gcb{};
    ASSERT_EQ(DGifSavedExtensionToGCB(g.gif, f, &gcb), GIF_OK);
    EXPECT_EQ(gcb.DelayTime, delays[f]);
    EXPECT_EQ(gcb.TransparentColor, NO_TRANSPARENT_COLOR);
    // The 8 x 8 third frame must also come out at the 6 x 4 screen size, starting at the left
    // edge.
    EXPECT_EQ(g.gif->SavedImages[f].ImageDesc.Left, 0);
    EXPECT_EQ(g.gif->SavedImages[f].ImageDesc.Width, 6);
    EXPECT_EQ(g.gif->SavedImages[f].ImageDesc.Height, 4);
  }
  // NETSCAPE2.0 with loop count 0, on the first frame only.
  const SavedImage& first = g.gif->SavedImages[0];
  bool loop = false;
  for (int i = 0; i < first.ExtensionBlockCount; ++i) {
    const ExtensionBlock& e = first.ExtensionBlocks[i];
    // giflib keeps the application identifier as one 11-byte block and puts the data sub-block in
    // the next block, hence the look at i + 1.
    if (e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount == 11 && std::memcmp(e.Bytes, "NETSCAPE2.0", 11) == 0) {
      ASSERT_LT(i + 1, first.ExtensionBlockCount);
      const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
      ASSERT_EQ(data.ByteCount, 3);
      // The data sub-block is byte 1 followed by a little-endian 16-bit loop count, where 0 means
      // repeat without end.
      EXPECT_EQ(data.Bytes[0], 1);
      EXPECT_EQ(data.Bytes[1] | (data.Bytes[2] << 8), 0);
      loop = true;
    }
  }
  EXPECT_TRUE(loop);
  // Later frames carry no application extension, so the loop is declared once.
  for (int f = 1; f < 3; ++f)
    for (int i = 0; i < g.gif->SavedImages[f].ExtensionBlockCount; ++i)
      EXPECT_NE(g.gif->SavedImages[f].ExtensionBlocks[i].Function, APPLICATION_EXT_FUNC_CODE);

  // Frames of one flat colour must come back exact.
  EXPECT_EQ(g.colour(0, 5, 3), (Rgb{200, 10, 10}));
  EXPECT_EQ(g.colour(1, 0, 0), (Rgb{10, 200, 10}));
  // The many-coloured third frame is compared per channel within 24, with the stored
  // blue-green-red order turned back into RGB; (5, 3) lies inside the 6 x 4 crop.
  const std::uint8_t* px = c.pixel(5, 3);
  const Rgb got = g.colour(2, 5, 3);
  EXPECT_NEAR(got[0], px[2], 24);
  EXPECT_NEAR(got[1], px[1], 24);
  EXPECT_NEAR(got[2], px[0], 24);
  // The reader shows the first frame.
  EXPECT_TRUE(readImage(path) == a);
}

// With one picture and default options the file carries no extension blocks at all, not even a
// graphics control block for the delay of 50. An empty list or an empty picture throws ImageError.
TEST(GifWriter, SinglePictureHasNoExtensionsAndEmptyInputIsRefused) {
  const auto dir = scratchDir("gif-writer-single");
  const Picture a = flat(3, 3, {1, 2, 3});
  const auto path = (dir / "one.gif").string();
  writeGif({{&a, 50}}, path, {});
  SlurpedGif g(path);
  ASSERT_NE(g.gif, nullptr);
  ASSERT_EQ(g.gif->ImageCount, 1);
  EXPECT_EQ(g.gif->SavedImages[0].ExtensionBlockCount, 0);
  EXPECT_EQ(g.colour(0, 2, 2), (Rgb{1, 2, 3}));
  EXPECT_THROW(writeGif({}, path, {}), ImageError);
  const Picture empty;
  EXPECT_THROW(writeGif({{&empty, 0}}, path, {}), ImageError);
}
