// Camera raw reading: tiny DNGs written here with libtiff (a Bayer mosaic and a linear RGB one) are
// developed by libraw to pictures with the patches where they were written and in the right hue;
// damaged raw files fail with the file's name, and other content named like a raw file is read by content.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "imaging/codecs/ImageIO.h"
#include "CodecTestSupport.h"

using namespace qx;
using namespace qxtest;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// What the camera records from a neutral surface, relative to green (the DNG AsShotNeutral). A
// strong tint, so a picture developed without the camera's white balance is plainly not grey.
constexpr std::array<float, 3> kNeutral = {0.5f, 1.0f, 0.7f};

// The scene, in linear sRGB (0..1): the top half a bright grey left of a dark grey, the bottom half
// red, green and blue thirds.
std::array<double, 3> sceneAt(int x, int y) {
  if (y < kHeight / 2) return x < kWidth / 2 ? std::array<double, 3>{0.6, 0.6, 0.6} : std::array<double, 3>{0.04, 0.04, 0.04};
  if (x < kWidth / 3) return {0.6, 0.03, 0.03};
  if (x < 2 * kWidth / 3) return {0.03, 0.6, 0.03};
  return {0.03, 0.03, 0.6};
}

// The camera's value of one channel at one place: the camera's primaries are sRGB's (the colour
// matrix below is XYZ to linear sRGB), seen through the tint above, on a 16-bit scale.
std::uint16_t recorded(int x, int y, int channel) {
  return static_cast<std::uint16_t>(sceneAt(x, y)[channel] * kNeutral[channel] * 65535.0 + 0.5);
}

enum class Mosaic { Bayer, LinearRaw };

// Writes a 64 x 48 uncompressed 16-bit DNG of the scene: an RGGB colour filter mosaic (one sample
// per pixel, what cameras write) or a demosaiced linear raw (three samples per pixel).
void writeDng(const std::filesystem::path& path, Mosaic mosaic) {
  TIFF* tif = TIFFOpen(path.string().c_str(), "w");
  ASSERT_NE(tif, nullptr);
  const bool bayer = mosaic == Mosaic::Bayer;
  const int samples = bayer ? 1 : 3;
  TIFFSetField(tif, TIFFTAG_SUBFILETYPE, 0);  // the main picture, not a preview
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kWidth);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kHeight);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, bayer ? 32803 : 34892);  // CFA / LinearRaw
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kHeight);
  TIFFSetField(tif, TIFFTAG_MAKE, "Quarnex");
  TIFFSetField(tif, TIFFTAG_MODEL, "Synthetic");
  static const std::uint8_t version[4] = {1, 4, 0, 0};
  TIFFSetField(tif, TIFFTAG_DNGVERSION, version);
  TIFFSetField(tif, TIFFTAG_DNGBACKWARDVERSION, version);
  TIFFSetField(tif, TIFFTAG_UNIQUECAMERAMODEL, "Quarnex Synthetic");
  if (bayer) {
    static const std::uint16_t repeat[2] = {2, 2};
    static const std::uint8_t pattern[4] = {0, 1, 1, 2};  // R G / G B
    TIFFSetField(tif, TIFFTAG_CFAREPEATPATTERNDIM, repeat);
    TIFFSetField(tif, TIFFTAG_CFAPATTERN, 4, pattern);
  }
  static const float xyzToSrgb[9] = {3.2406f, -1.5372f, -0.4986f, -0.9689f, 1.8758f,
                                     0.0415f, 0.0557f,  -0.2040f, 1.0570f};
  TIFFSetField(tif, TIFFTAG_COLORMATRIX1, 9, xyzToSrgb);
  TIFFSetField(tif, TIFFTAG_CALIBRATIONILLUMINANT1, 21);  // D65
  TIFFSetField(tif, TIFFTAG_ASSHOTNEUTRAL, 3, kNeutral.data());
  std::uint32_t white = 65535;
  TIFFSetField(tif, TIFFTAG_WHITELEVEL, 1, &white);

  std::vector<std::uint16_t> row(std::size_t(kWidth) * samples);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (bayer) {
        const int channel = (y % 2) + (x % 2);  // RGGB: 0 red, 1 green, 2 blue
        row[x] = recorded(x, y, channel);
      } else {
        for (int c = 0; c < 3; ++c) row[std::size_t(x) * 3 + c] = recorded(x, y, c);
      }
    }
    ASSERT_EQ(TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0), 1);
  }
  TIFFClose(tif);
}

// The mean red, green, blue of a patch's inside (a margin keeps demosaicing at the edges out).
std::array<double, 3> meanRgb(const Picture& p, int x0, int y0, int x1, int y1) {
  std::array<double, 3> sum{};
  for (int y = y0 + 4; y < y1 - 4; ++y)
    for (int x = x0 + 4; x < x1 - 4; ++x) {
      const std::uint8_t* px = p.pixel(x, y);
      sum[0] += px[2];
      sum[1] += px[1];
      sum[2] += px[0];
    }
  const double n = double(x1 - x0 - 8) * (y1 - y0 - 8);
  return {sum[0] / n, sum[1] / n, sum[2] / n};
}

std::string describe(const std::array<double, 3>& rgb) {
  return "rgb " + std::to_string(int(rgb[0])) + "," + std::to_string(int(rgb[1])) + "," + std::to_string(int(rgb[2]));
}

// The reading fails with an ImageError for this path, whose message opens with the file's name.
void expectImageError(const std::function<void()>& read, const std::filesystem::path& path,
                      const std::string& reason, const std::string& what) {
  try {
    read();
    ADD_FAILURE() << what << ": decoded";
  } catch (const ImageError& e) {
    EXPECT_EQ(e.path(), path.string()) << what;
    EXPECT_EQ(std::string(e.what()).rfind(path.filename().string() + ": ", 0), 0u) << what << ": " << e.what();
    if (!reason.empty()) {
      EXPECT_EQ(e.reason(), reason) << what;
    }
  }
}

// Offset of the value field of a one-value entry in a little-endian TIFF's first directory.
std::size_t firstDirectoryEntry(const std::vector<std::uint8_t>& b, std::uint16_t tag) {
  auto u16 = [&](std::size_t o) { return std::size_t(b[o] | b[o + 1] << 8); };
  auto u32 = [&](std::size_t o) { return u16(o) | u16(o + 2) << 16; };
  const std::size_t ifd = u32(4);
  for (std::size_t i = 0; i < u16(ifd); ++i) {
    const std::size_t entry = ifd + 2 + 12 * i;
    if (u16(entry) == tag) return entry + 8;
  }
  ADD_FAILURE() << "tag " << tag << " not found";
  return 0;
}

}  // namespace

TEST(RawRead, SyntheticDngsAreDevelopedWithTheirPatchesInPlaceAndInTheirHues) {
  const auto dir = scratchDir("raw-read");
  for (Mosaic mosaic : {Mosaic::Bayer, Mosaic::LinearRaw}) {
    const std::string what = mosaic == Mosaic::Bayer ? "bayer" : "linear raw";
    // Upper case on purpose: raw names are recognised whatever their case.
    const auto path = dir / (mosaic == Mosaic::Bayer ? "BAYER.DNG" : "linear.dng");
    writeDng(path, mosaic);
    const Picture p = readImage(path.string());
    ASSERT_EQ(p.width(), kWidth) << what;
    ASSERT_EQ(p.height(), kHeight) << what;

    const int top = kHeight / 2, third = kWidth / 3;
    const auto bright = meanRgb(p, 0, 0, kWidth / 2, top);
    const auto dark = meanRgb(p, kWidth / 2, 0, kWidth, top);
    const auto red = meanRgb(p, 0, top, third, kHeight);
    const auto green = meanRgb(p, third, top, 2 * third, kHeight);
    const auto blue = meanRgb(p, 2 * third, top, kWidth, kHeight);

    // The camera's white balance undoes the tint: both greys come out grey, the bright one far
    // brighter than the dark one (libraw brightens the whole picture, so no absolute levels).
    for (const auto& [grey, name] : {std::pair{bright, "bright"}, std::pair{dark, "dark"}}) {
      const double lo = std::min({grey[0], grey[1], grey[2]}), hi = std::max({grey[0], grey[1], grey[2]});
      EXPECT_LE(hi - lo, 6.0) << what << " " << name << " patch is not grey: " << describe(grey);
    }
    EXPECT_GT(bright[1], 200.0) << what << " " << describe(bright);
    EXPECT_LT(dark[1], bright[1] - 100.0) << what << " " << describe(dark);
    EXPECT_GT(dark[1], 20.0) << what << " dark is not black: " << describe(dark);

    // Each colour patch is dominated by its own channel (which also pins the stored B, G, R order).
    const std::array<std::array<double, 3>, 3> colours = {red, green, blue};
    for (int c = 0; c < 3; ++c) {
      const auto& v = colours[c];
      for (int other = 0; other < 3; ++other) {
        if (other == c) continue;
        EXPECT_GT(v[c], v[other] + 100.0) << what << " colour patch " << c << ": " << describe(v);
      }
    }
  }
}

TEST(RawRead, DamagedRawFilesFailWithTheFileNameWithoutNoiseOnTheConsole) {
  const auto dir = scratchDir("raw-read-damaged");
  const auto good = dir / "good.dng";
  writeDng(good, Mosaic::Bayer);
  const auto dng = fileBytes(good);

  std::vector<std::uint8_t> noise(4096);
  std::uint32_t state = 12345;
  for (auto& b : noise) b = static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
  // libtiff puts the directory after the data: a cut file has lost it.
  const std::vector<std::uint8_t> cut(dng.begin(), dng.begin() + static_cast<long>(dng.size() - 200));
  // The directory intact, but the picture data said to run past the end of the file.
  std::vector<std::uint8_t> shortData = dng;
  const std::size_t stripOffset = firstDirectoryEntry(shortData, TIFFTAG_STRIPOFFSETS);
  const std::uint32_t pastEnd = static_cast<std::uint32_t>(shortData.size() - 1000);
  for (int i = 0; i < 4; ++i) shortData[stripOffset + i] = static_cast<std::uint8_t>(pastEnd >> (8 * i));
  const std::vector<std::uint8_t> headerOnly(dng.begin(), dng.begin() + 8);

  struct Case {
    const char* file;
    const std::vector<std::uint8_t>& bytes;
    std::string reason;  // empty: any reason
  };
  const Case cases[] = {
      {"noise.dng", noise, ""},
      {"cut.nef", cut, ""},
      {"short-data.dng", shortData, "the camera raw data is truncated or damaged"},
      {"header-only.cr2", headerOnly, "the camera raw data is truncated or damaged"},
  };
  for (const Case& c : cases) {
    const auto path = dir / c.file;
    writeBytes(path, c.bytes);
    testing::internal::CaptureStderr();
    expectImageError([&] { readImage(path.string()); }, path, c.reason, c.file);
    // A GUI program has no console to print to: the developer's own complaints are kept quiet.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.file;
  }
}

TEST(RawRead, OtherPicturesNamedLikeRawFilesAreReadByTheirContent) {
  const auto dir = scratchDir("raw-read-misnamed");
  // A JPEG named .nef is decoded as the JPEG it is, exactly as under its own name.
  const auto jpeg = encodeImage(testPattern(40, 30), ImageFormat::Jpeg, "x.jpg");
  writeBytes(dir / "photo.nef", jpeg);
  const Picture asNef = readImage((dir / "photo.nef").string());
  const Picture asJpeg = decodeImage(jpeg.data(), jpeg.size(), "photo.jpg");
  ASSERT_EQ(asNef.width(), 40);
  ASSERT_EQ(asNef.height(), 30);
  EXPECT_EQ(maxDifference(asNef, asJpeg), 0);

  // And a DNG named .tif goes to the TIFF reader, which has no use for a colour filter mosaic:
  // an error naming the file, not a crash or a grey mosaic passed off as the picture.
  writeDng(dir / "mosaic.tif", Mosaic::Bayer);
  const auto tif = dir / "mosaic.tif";
  expectImageError([&] { readImage(tif.string()); }, tif, "", "dng named .tif");
}
