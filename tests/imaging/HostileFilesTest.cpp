// Files whose headers declare huge pictures over a few bytes of data: refused with a message that
// names the file and says what is wrong. (What a refusal costs in memory and time is measured by
// bench/refused_files.sh.)
#include <gtest/gtest.h>

#include "imaging/codecs/ImageIO.h"
#include "support/HostileFiles.h"

namespace {

using qx::DecodeLimits;
using qx::ImageError;

std::string refusal(const qxtest::HostileFile& f, const DecodeLimits& limits) {
  try {
    qx::decodeImage(f.bytes.data(), f.bytes.size(), f.name, limits);
  } catch (const ImageError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(HostileFiles, AreRefusedWithAReasonUnderAnyLimit) {
  // Under a generous limit the readers start and find the data cut short; under the default of a
  // small machine the declared size alone refuses them.
  const DecodeLimits generous{8ull << 30}, small{1ull << 30};
  struct Case {
    qxtest::HostileFile file;
    const char* generousReason;
  };
  const Case cases[] = {{qxtest::hugePng16(), "truncated"},
                        {qxtest::hugePlanarTiff(), "TIFF"},
                        {qxtest::hugeGif(), "GIF"},
                        {qxtest::hugeJpeg(), "truncated"},
                        {qxtest::hugeCmykJpeg(), "truncated"}};
  for (const Case& c : cases) {
    const std::string g = refusal(c.file, generous);
    EXPECT_EQ(g.rfind(c.file.name + ": ", 0), 0u) << g;
    EXPECT_NE(g.find(c.generousReason), std::string::npos) << g;
    const std::string s = refusal(c.file, small);
    EXPECT_NE(s.find(c.file.name + ": the picture is too large"), std::string::npos) << s;
  }
}

TEST(HostileFiles, WorkingBuffersCountAgainstTheLimit) {
  // 26700 x 26700 fits a 2.5 GiB limit as a 24-bit picture (2.0 GiB) but not as the 16-bit image
  // it must first be read into (4.0 GiB); likewise the CMYK samples of a 26000 x 26000 JPEG.
  const DecodeLimits limit{(5ull << 30) / 2};
  const std::string png = refusal(qxtest::hugePng16(), limit);
  EXPECT_NE(png.find("MiB to decode"), std::string::npos) << png;
  const std::string cmyk = refusal(qxtest::hugeCmykJpeg(), limit);
  EXPECT_NE(cmyk.find("MiB to decode"), std::string::npos) << cmyk;
}

TEST(HostileFiles, AJpegCutBeforeItsFrameHeaderIsTruncated) {
  qxtest::HostileFile f = qxtest::hugeJpeg();
  f.name = "cut.jpg";
  f.bytes.resize(20);  // SOI and part of the JFIF segment
  const std::string why = refusal(f, {});
  EXPECT_NE(why.find("cut.jpg: the JPEG data is truncated"), std::string::npos) << why;
}

}  // namespace
