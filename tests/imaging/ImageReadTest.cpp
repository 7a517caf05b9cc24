// Picture readers: fixtures of every supported kind decode to known pixels; damaged, empty and
// oversized inputs fail with a message naming the file.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "imaging/codecs/ImageIO.h"
#include "CodecTestSupport.h"

using namespace qx;
using namespace qxtest;

namespace {

// Fixtures are 4 x 3, and pixel i is read row by row at (i % 4, i / 4). want holds RGB while the
// picture stores blue, green, red, hence px[2] is checked against want[i][0]. A failed size ASSERT
// leaves only this helper, not the calling test.
void expectPixels(const Picture& p, const std::vector<Rgb>& want, const std::string& what, int tolerance = 0) {
  ASSERT_EQ(p.width(), 4) << what;
  ASSERT_EQ(p.height(), 3) << what;
  for (int i = 0; i < 12; ++i) {
    const std::uint8_t* px = p.pixel(i % 4, i / 4);
    EXPECT_NEAR(px[2], want[i][0], tolerance) << what << " pixel " << i << " red";
    EXPECT_NEAR(px[1], want[i][1], tolerance) << what << " pixel " << i << " green";
    EXPECT_NEAR(px[0], want[i][2], tolerance) << what << " pixel " << i << " blue";
  }
}

// Grey fixtures decode to three equal channels, so each grey level becomes (g, g, g).
std::vector<Rgb> greyAsRgb() {
  std::vector<Rgb> v;
  for (int g : kFixtureGrey) v.push_back({g, g, g});
  return v;
}

}  // namespace

// Bit-depth, interlaced, alpha and palette variants of the same 4 x 3 picture must all land on one
// set of pixels. The palette files are compared with paletteFixtureRgb instead.
TEST(ImageRead, FixturesOfEveryKindDecodeToTheKnownPixels) {
  struct Case {
    const char* file;
    std::vector<Rgb> want;
  };
  const std::vector<Case> cases = {
      {"rgb8.png", kFixtureRgb},       {"rgb16.png", kFixtureRgb},          {"rgb8_interlaced.png", kFixtureRgb},
      {"rgba8.png", kFixtureRgb},      {"palette.png", kFixtureRgb},        {"grey16.png", greyAsRgb()},
      {"rgb8.tif", kFixtureRgb},       {"rgb16.tif", kFixtureRgb},          {"grey16.tif", greyAsRgb()},
      {"palette.tif", paletteFixtureRgb()}, {"palette.gif", paletteFixtureRgb()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    expectPixels(readImage(codecFixture(c.file).string()), c.want, c.file);
  }
}

TEST(ImageRead, CmykAndGreyJpegsBecomeTheirRgbColours) {
  // (200, 40, 90) stored as CMYK inks; the naive ink conversion gives it back within JPEG error.
  const Picture cmyk = readImage(codecFixture("cmyk.jpg").string());
  ASSERT_EQ(cmyk.width(), 16);
  const std::uint8_t* px = cmyk.pixel(7, 7);
  EXPECT_NEAR(px[2], 200, 3);
  EXPECT_NEAR(px[1], 40, 3);
  EXPECT_NEAR(px[0], 90, 3);
  // The grey JPEG must decode to three equal channels within 1 of 77.
  const Picture grey = readImage(codecFixture("grey.jpg").string());
  px = grey.pixel(3, 3);
  EXPECT_NEAR(px[0], 77, 1);
  EXPECT_EQ(px[0], px[1]);
  EXPECT_EQ(px[1], px[2]);
}

namespace {

// A 3 x 2 BMP: the colours below, stored with the given depth and row order.
const Rgb kBmpColours[6] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {200, 100, 50}};

// Builds a 3 x 2 BMP in memory. It holds a 14-byte file header and a 40-byte info header, then 12
// bytes of masks in the 5-6-5 case and a palette for depths up to 8, then the pixel rows. The
// callers here pass bitfields565 only with 16 bits.
std::vector<std::uint8_t> makeBmp(int bitCount, bool topDown, bool bitfields565 = false) {
  const int w = 3, h = 2;
  const bool palette = bitCount <= 8;
  // 1, 4 and 8 bits give 2, 16 and 256 palette entries of 4 bytes each.
  const int paletteEntries = palette ? (1 << bitCount) : 0;
  const int maskBytes = bitfields565 ? 12 : 0;
  // Rows are padded to whole 32-bit words. For w = 3, 1 and 4 bits need 4 bytes, 16 bits 8 bytes,
  // 24 bits 12 bytes (72 bits round up to three words) and 32 bits 12 bytes.
  const int rowBytes = ((w * bitCount + 31) / 32) * 4;
  // The pixel offset skips the headers, masks and palette: 54 for 24 bits, 66 with masks and 1078
  // for 8 bits (54 + 4 * 256).
  const int offset = 14 + 40 + maskBytes + 4 * paletteEntries;
  std::vector<std::uint8_t> b(offset + rowBytes * h, 0);
  // All BMP header fields are little-endian.
  auto put16 = [&](int at, unsigned v) { b[at] = v & 0xFF, b[at + 1] = (v >> 8) & 0xFF; };
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
  };
  b[0] = 'B', b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(b.size()));
  put32(10, offset);
  put32(14, 40);
  put32(18, w);
  // A negative height marks top-down row order; -2 becomes 0xFFFFFFFE after the cast.
  put32(22, static_cast<std::uint32_t>(topDown ? -h : h));
  put16(26, 1);
  put16(28, bitCount);
  // Compression 3 selects bit-field masks and 0 selects plain RGB.
  put32(30, bitfields565 ? 3 : 0);
  if (bitfields565) {
    // The red, green and blue masks follow the 40-byte info header directly.
    put32(54, 0xF800);
    put32(58, 0x07E0);
    put32(62, 0x001F);
  }
  // Palette: index i holds colour i (1-bit files only reach colours 0 and 1).
  for (int i = 0; i < paletteEntries && i < 6; ++i) {
    // Palette entries are stored blue, green, red, and the fourth byte stays zero from the
    // vector's initialisation.
    b[54 + 4 * i] = kBmpColours[i][2];
    b[54 + 4 * i + 1] = kBmpColours[i][1];
    b[54 + 4 * i + 2] = kBmpColours[i][0];
  }
  for (int y = 0; y < h; ++y) {
    // Bottom-up files store the picture's last row first: with h = 2, picture row 0 is file row 1.
    const int fileRow = topDown ? y : h - 1 - y;
    std::uint8_t* row = b.data() + offset + fileRow * rowBytes;
    for (int x = 0; x < w; ++x) {
      // 1-bit files alternate indices 0 and 1 as a checkerboard, because only two palette colours
      // exist. Other depths give each of the six pixels its own colour.
      const int i = bitCount == 1 ? (x + y) % 2 : y * w + x;
      const Rgb c = kBmpColours[i];
      switch (bitCount) {
        // At 1 bit the first pixel takes the top bit; at 4 bits even x goes in the high nibble.
        case 1: row[0] |= i << (7 - x); break;
        case 4: row[x / 2] |= i << (x % 2 ? 0 : 4); break;
        case 8: row[x] = static_cast<std::uint8_t>(i); break;
        case 16: {
          // Without masks a 16-bit BMP is 5-5-5, and with them 5-6-5. For (200, 100, 50) the 5-5-5
          // value is (25 << 10) | (12 << 5) | 6 = 25990, stored low byte first.
          const unsigned v = bitfields565 ? ((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3)
                                          : ((c[0] >> 3) << 10) | ((c[1] >> 3) << 5) | (c[2] >> 3);
          row[2 * x] = v & 0xFF, row[2 * x + 1] = v >> 8;
          break;
        }
        case 24: row[3 * x] = c[2], row[3 * x + 1] = c[1], row[3 * x + 2] = c[0]; break;
        // The fourth byte is set non-zero so that the test shows it leaves the decoded colour
        // unchanged.
        case 32: row[4 * x] = c[2], row[4 * x + 1] = c[1], row[4 * x + 2] = c[0], row[4 * x + 3] = 0x7F; break;
      }
    }
  }
  return b;
}

}  // namespace

// Covers every depth the builder makes, both row orders and the masked 16-bit form. A tolerance of
// 8 allows for 5-bit channels, which keep only steps of 8.
TEST(ImageRead, BmpDepthsAndRowOrders) {
  struct Case {
    int bits;
    bool topDown;
    bool bitfields;
    int tolerance;  // 5- and 6-bit channels: within one step
  };
  const Case cases[] = {{1, false, false, 0}, {4, false, false, 0}, {8, true, false, 0}, {8, false, false, 0},
                        {16, false, false, 8}, {16, true, true, 8},  {24, false, false, 0}, {24, true, false, 0},
                        {32, false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, top-down " << c.topDown << ", masks " << c.bitfields);
    const auto bytes = makeBmp(c.bits, c.topDown, c.bitfields);
    const Picture p = decodeImage(bytes.data(), bytes.size(), "t.bmp");
    ASSERT_EQ(p.width(), 3);
    ASSERT_EQ(p.height(), 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        // Mirrors the index choice in makeBmp, including the 1-bit checkerboard.
        const Rgb want = kBmpColours[c.bits == 1 ? (x + y) % 2 : y * 3 + x];
        const std::uint8_t* px = p.pixel(x, y);
        EXPECT_NEAR(px[2], want[0], c.tolerance) << x << "," << y;
        EXPECT_NEAR(px[1], want[1], c.tolerance) << x << "," << y;
        EXPECT_NEAR(px[0], want[2], c.tolerance) << x << "," << y;
      }
  }
}

namespace {

// giflib's output callback appends each chunk to the vector given to EGifOpen as user data and
// reports all n bytes as written.
int gifOut(GifFileType* gif, const GifByteType* data, int n) {
  auto* v = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  v->insert(v->end(), data, data + n);
  return n;
}

}  // namespace

TEST(ImageRead, GifGivesItsFirstFrameOnTheScreenWithTransparencyAsPaletteColour) {
  // Screen 4 x 3 with background index 2 (blue); first frame 2 x 2 at (1, 1) whose index 1 is
  // declared transparent; a second frame that must not show.
  std::vector<std::uint8_t> bytes;
  int err = 0;
  GifFileType* gif = EGifOpen(&bytes, gifOut, &err);
  ASSERT_NE(gif, nullptr);
  // GIF89a is chosen because the graphics control extension written below belongs to that version.
  EGifSetGifVersion(gif, true);
  const GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  // The screen is 4 x 3 with colour resolution 8, background index 2 and a global map of four
  // colours.
  ASSERT_EQ(EGifPutScreenDesc(gif, 4, 3, 8, 2, map), GIF_OK);
  // The bytes are packed flags with only the transparency bit set, a two-byte delay of 0 and
  // transparent index 1.
  const GifByteType control[4] = {0x01, 0, 0, 1};  // transparent colour flag, index 1
  ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control), GIF_OK);
  // The first frame is 2 x 2 at (1, 1), not interlaced, and uses the global map.
  ASSERT_EQ(EGifPutImageDesc(gif, 1, 1, 2, 2, false, nullptr), GIF_OK);
  GifPixelType row0[2] = {0, 1}, row1[2] = {1, 3};
  ASSERT_EQ(EGifPutLine(gif, row0, 2), GIF_OK);
  ASSERT_EQ(EGifPutLine(gif, row1, 2), GIF_OK);
  // The second frame fills the screen with index 3. Had it been shown, every pixel would read (9,
  // 9, 9), while the first frame has that colour only at (2, 2).
  ASSERT_EQ(EGifPutImageDesc(gif, 0, 0, 4, 3, false, nullptr), GIF_OK);
  GifPixelType all3[4] = {3, 3, 3, 3};
  for (int y = 0; y < 3; ++y) ASSERT_EQ(EGifPutLine(gif, all3, 4), GIF_OK);
  ASSERT_EQ(EGifCloseFile(gif, &err), GIF_OK);
  GifFreeMapObject(map);

  const Picture p = decodeImage(bytes.data(), bytes.size(), "anim.gif");
  ASSERT_EQ(p.width(), 4);
  ASSERT_EQ(p.height(), 3);
  auto rgb = [&](int x, int y) {
    const std::uint8_t* px = p.pixel(x, y);
    return Rgb{px[2], px[1], px[0]};
  };
  // Pixels outside the first frame take the colour of background index 2.
  EXPECT_EQ(rgb(0, 0), (Rgb{0, 0, 255}));  // background
  EXPECT_EQ(rgb(3, 2), (Rgb{0, 0, 255}));
  EXPECT_EQ(rgb(1, 1), (Rgb{255, 0, 0}));
  EXPECT_EQ(rgb(2, 1), (Rgb{0, 255, 0}));  // the transparent index keeps its palette colour
  EXPECT_EQ(rgb(1, 2), (Rgb{0, 255, 0}));
  EXPECT_EQ(rgb(2, 2), (Rgb{9, 9, 9}));
}

// The decoder is picked from the bytes, so PNG data named .jpg or .nef still decodes as PNG. The
// message prefix is the base name camera.cr2, without its folder.
TEST(ImageRead, ContentDecidesTheDecoderAndOnlyRawNamesReachTheRawDeveloper) {
  const auto png = fileBytes(codecFixture("rgb8.png"));
  expectPixels(decodeImage(png.data(), png.size(), "misnamed.jpg"), kFixtureRgb, "png named .jpg");
  expectPixels(decodeImage(png.data(), png.size(), "camera.nef"), kFixtureRgb, "png named .nef");
  // TIFF structure with a raw name goes to libraw, which refuses a plain RGB TIFF's content or
  // develops it; either way no crash and, on failure, an ImageError naming the file.
  const std::vector<std::uint8_t> garbage(300, 0x5A);
  try {
    decodeImage(garbage.data(), garbage.size(), "dir/camera.cr2");
    // FAIL() records the failure and returns at once, so a decode that succeeds ends the test
    // here.
    FAIL() << "garbage decoded";
  } catch (const ImageError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("camera.cr2: ", 0), 0u) << e.what();
  }
}

TEST(ImageRead, DamagedEmptyAndUnknownFilesFailWithTheFileNameAndAReason) {
  const auto dir = scratchDir("image-read-errors");
  // A real JPEG, cut in the middle of its entropy-coded data.
  const Picture pattern = testPattern(64, 48);
  const auto jpeg = encodeImage(pattern, ImageFormat::Jpeg, "x.jpg");
  const auto png = fileBytes(codecFixture("rgb16.png"));
  const auto tif = fileBytes(codecFixture("rgb16.tif"));
  const auto gif = fileBytes(codecFixture("palette.gif"));
  const auto bmp = makeBmp(24, false);
  auto cut = [](const std::vector<std::uint8_t>& v, std::size_t keep) {
    return std::vector<std::uint8_t>(v.begin(), v.begin() + static_cast<long>(keep));
  };
  struct Case {
    std::string file;
    std::vector<std::uint8_t> bytes;
    std::string reason;  // a part of the expected message
  };
  // The reasons are fragments of the expected messages. The PNG and GIF lose their last bytes, the
  // TIFF keeps only 60, and the text file must be refused as not a picture despite its .png name.
  const std::vector<Case> cases = {
      {"empty.jpg", {}, "the file is empty"},
      {"cut.jpg", cut(jpeg, jpeg.size() / 2), "the JPEG data is truncated"},
      {"cut.png", cut(png, png.size() - 40), "PNG data"},
      {"cut.tif", cut(tif, 60), "TIFF"},
      {"cut.gif", cut(gif, gif.size() - 20), "GIF data"},
      {"cut.bmp", cut(bmp, bmp.size() - 5), "the BMP data is truncated"},
      {"text.png", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path = dir / c.file;
    writeBytes(path, c.bytes);
    try {
      readImage(path.string());
      FAIL() << "no error";
    } catch (const ImageError& e) {
      const std::string what = e.what();
      // The message starts with the base name and ": ", while path() returns the full path that
      // was given.
      EXPECT_EQ(what.rfind(c.file + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.reason), std::string::npos) << what;
      EXPECT_EQ(e.path(), path.string());
    }
  }
  // A name with no file behind it also throws ImageError.
  EXPECT_THROW(readImage((dir / "missing.png").string()), ImageError);
}

TEST(ImageRead, FoldersPipesAndDevicesAreRefusedWithoutBlocking) {
  // Opening a named pipe for reading waits for a writer that never comes; the reader must say
  // what the name is instead.
  const auto dir = scratchDir("image-read-not-files");
  const auto pipe = dir / "pipe.png";
  // mkfifo creates the named pipe. A reader that opened it before checking its type would hang the
  // test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.jpg");
  struct Case {
    std::string path, reason;
  };
  // Messages use each path's base name, so /dev/zero appears as zero.
  for (const Case& c : {Case{pipe.string(), "pipe.png: this is not a regular file"},
                        Case{(dir / "folder.jpg").string(), "folder.jpg: this is a folder"},
                        Case{"/dev/zero", "zero: this is not a regular file"}}) {
    try {
      readImage(c.path);
      // ADD_FAILURE, unlike FAIL, lets the loop go on to the next case.
      ADD_FAILURE() << c.path << " was read";
    } catch (const ImageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(ImageRead, PicturesBeyondTheSizeLimitAreRefusedBeforeDecoding) {
  // Every reader checks the declared size: a 4 x 3 picture needs 36 bytes.
  DecodeLimits tiny;
  // 4 x 3 pixels at 3 bytes each need 36 bytes, so a limit of 35 is one byte short.
  tiny.maxPictureBytes = 35;
  for (const char* file : {"rgb8.png", "rgb16.tif", "palette.gif"}) {
    SCOPED_TRACE(file);
    try {
      readImage(codecFixture(file).string(), tiny);
      FAIL() << "not refused";
    } catch (const ImageError& e) {
      EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
  }
  const Picture pattern = testPattern(4, 3);
  const auto jpeg = encodeImage(pattern, ImageFormat::Jpeg, "x.jpg");
  // No JPEG fixture is used here; one encoded in memory must be refused the same way.
  EXPECT_THROW(decodeImage(jpeg.data(), jpeg.size(), "x.jpg", tiny), ImageError);
  // A header that declares 100000 x 100000 pixels over a few bytes of data, with the default
  // limit: refused from the header alone (allocating would need 28 GiB).
  auto bmp = makeBmp(24, false);
  // Width and height each become A0 86 01 00, little-endian 100000, while the file keeps its few
  // bytes of pixel data.
  for (int at : {18, 22}) {
    bmp[at] = 0xA0, bmp[at + 1] = 0x86, bmp[at + 2] = 0x01, bmp[at + 3] = 0;
  }
  try {
    // Called without a limits argument, so the default limit applies.
    decodeImage(bmp.data(), bmp.size(), "huge.bmp");
    FAIL() << "not refused";
  } catch (const ImageError& e) {
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
}
