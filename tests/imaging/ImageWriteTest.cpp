// Picture writers: what each writes reads back as the same pixels (JPEG within a tolerance),
// with the promised encoder settings, and a failed write leaves nothing behind.
#include <turbojpeg.h>
#include <gtest/gtest.h>
#include <fstream>
#include <csignal>
#include <unistd.h>
#include <sys/wait.h>
#include <sys/resource.h>

#include <sys/stat.h>

#include "CodecTestSupport.h"
#include "imaging/codecs/AtomicFile.h"
#include "imaging/codecs/ImageIO.h"

using namespace qx;
using namespace qxtest;

TEST(ImageWrite, EveryWriterRoundTrips) {
  const auto dir = scratchDir("image-write-roundtrip");
  // Odd width (row padding), few colours for the exact GIF path.
  Picture few(7, 5);
  const Rgb colours[5] = {{10, 20, 30}, {250, 0, 0}, {0, 250, 0}, {3, 3, 3}, {128, 64, 32}};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const Rgb c = colours[(x * 3 + y) % 5];
      std::uint8_t* px = few.pixel(x, y);
      px[0] = c[2], px[1] = c[1], px[2] = c[0];
    }
  const Picture pattern = testPattern(37, 29);
  struct Case {
    const char* file;
    ImageFormat format;
    const Picture* picture;
    int tolerance;
  };
  const Case cases[] = {
      {"a.bmp", ImageFormat::Bmp, &pattern, 0}, {"a.png", ImageFormat::Png, &pattern, 0},
      {"a.gif", ImageFormat::Gif, &few, 0},     {"a.jpg", ImageFormat::Jpeg, &pattern, 24},
      {"b.gif", ImageFormat::Gif, &pattern, 24},  // more than 256 colours: median cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path = (dir / c.file).string();
    writeImage(*c.picture, path, c.format);
    const Picture back = readImage(path);
    ASSERT_EQ(back.width(), c.picture->width());
    ASSERT_EQ(back.height(), c.picture->height());
    EXPECT_LE(maxDifference(back, *c.picture), c.tolerance);
    if (c.tolerance == 0) {
      EXPECT_TRUE(back == *c.picture);
    }
  }
  // The lossy ones stay close on average, not only within the worst-case bound.
  for (const char* file : {"a.jpg", "b.gif"}) {
    const Picture back = readImage((dir / file).string());
    double sum = 0;
    for (int y = 0; y < back.height(); ++y)
      for (int x = 0; x < back.width() * 3; ++x) sum += std::abs(int(back.row(y)[x]) - int(pattern.row(y)[x]));
    EXPECT_LT(sum / (back.width() * 3.0 * back.height()), 4.0) << file;
  }
}

TEST(ImageWrite, BmpIsA24BitBottomUpFileWithA54ByteHeader) {
  Picture p(2, 2);
  p.pixel(0, 0)[2] = 255;  // top-left red
  p.pixel(1, 1)[0] = 255;  // bottom-right blue
  const auto b = encodeImage(p, ImageFormat::Bmp, "x.bmp");
  ASSERT_EQ(b.size(), 54u + 2 * 8);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[10], 54);
  EXPECT_EQ(b[14], 40);
  EXPECT_EQ(b[22], 2);   // positive height: bottom-up
  EXPECT_EQ(b[28], 24);
  EXPECT_EQ(b[54 + 3], 255);      // first stored row is the bottom one: its second pixel's blue
  EXPECT_EQ(b[54 + 8 + 2], 255);  // second stored row (the top): first pixel's red
}

TEST(ImageWrite, JpegIsBaselineFullColourResolutionAtQuality90) {
  const Picture p = testPattern(32, 16);
  const auto j = encodeImage(p, ImageFormat::Jpeg, "x.jpg");
  tjhandle tj = tjInitDecompress();
  int w = 0, h = 0, sub = -1, cs = -1;
  ASSERT_EQ(tjDecompressHeader3(tj, j.data(), j.size(), &w, &h, &sub, &cs), 0);
  tjDestroy(tj);
  EXPECT_EQ(sub, TJSAMP_444);
  EXPECT_EQ(cs, TJCS_YCbCr);
  // Baseline: a SOF0 marker, no progressive SOF2.
  bool sof0 = false, sof2 = false;
  for (std::size_t i = 0; i + 1 < j.size(); ++i) {
    if (j[i] == 0xFF && j[i + 1] == 0xC0) sof0 = true;
    if (j[i] == 0xFF && j[i + 1] == 0xC2) sof2 = true;
  }
  EXPECT_TRUE(sof0);
  EXPECT_FALSE(sof2);
  // Quality 90 scales the standard luminance table's first entry (16) to 3.
  for (std::size_t i = 0; i + 5 < j.size(); ++i)
    if (j[i] == 0xFF && j[i + 1] == 0xDB) {
      EXPECT_EQ(j[i + 5], 3);
      break;
    }
  // Optimised Huffman tables make the file smaller than the standard tables would.
  tjhandle enc = tjInitCompress();
  unsigned char* standard = nullptr;
  unsigned long standardSize = 0;
  ASSERT_EQ(tjCompress2(enc, p.data(), p.width(), static_cast<int>(p.stride()), p.height(), TJPF_BGR, &standard,
                        &standardSize, TJSAMP_444, 90, TJFLAG_ACCURATEDCT),
            0);
  EXPECT_LT(j.size(), standardSize);
  tjFree(standard);
  tjDestroy(enc);
}

TEST(ImageWrite, FailedWritesLeaveNothingBehindAndReplacingKeepsPermissions) {
  const auto dir = scratchDir("image-write-atomic");
  const Picture p = testPattern(8, 8);
  // A folder that does not exist: an ImageError naming the file.
  try {
    writeImage(p, (dir / "no" / "such.png").string(), ImageFormat::Png);
    FAIL() << "no error";
  } catch (const ImageError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("such.png: ", 0), 0u) << e.what();
  }
  // An encoder failure (empty picture) leaves an existing file untouched and no temporary file.
  const auto target = dir / "keep.bmp";
  writeImage(p, target.string(), ImageFormat::Bmp);
  ::chmod(target.c_str(), 04750);  // set-user-ID: a picture must never pass that on
  const auto before = fileBytes(target);
  EXPECT_THROW(writeImage(Picture(), target.string(), ImageFormat::Bmp), ImageError);
  EXPECT_EQ(fileBytes(target), before);
  {
    AtomicFile half(target.string());
    half.write("xx", 2);
  }  // never committed
  EXPECT_EQ(fileBytes(target), before);
  writeImage(testPattern(4, 4), target.string(), ImageFormat::Bmp);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(ImageWrite, AFileSetAppearsWholeOrNotAtAll) {
  const auto dir = scratchDir("image-write-set");
  const std::vector<std::uint8_t> small(1000, 1), large(3 << 20, 2);
  // A "full disk": files may not grow beyond 1 MiB, so the second file fails while it is written.
  struct rlimit kept {};
  ::getrlimit(RLIMIT_FSIZE, &kept);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small1M = kept;
  small1M.rlim_cur = 1 << 20;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small1M), 0);
  bool failed = false;
  try {
    AtomicFileSet files;
    files.add((dir / "result.bmp").string()).write(small.data(), small.size());
    files.add((dir / "map.bmp").string()).write(large.data(), large.size());
    files.commit();
  } catch (const std::exception&) {
    failed = true;
  }
  ::setrlimit(RLIMIT_FSIZE, &kept);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(std::filesystem::is_empty(dir));  // neither file, no temporary file

  AtomicFileSet files;
  files.add((dir / "result.bmp").string()).write(small.data(), small.size());
  files.add((dir / "map.bmp").string()).write(large.data(), large.size());
  files.commit();
  EXPECT_EQ(fileBytes(dir / "result.bmp"), small);
  EXPECT_EQ(fileBytes(dir / "map.bmp"), large);
}

TEST(ImageWrite, TemporaryNamesFitBesideLongNamesAndAKilledWritersFilesGo) {
  const auto dir = scratchDir("image-write-temporaries");
  // A 250-character name is valid (the limit is 255 bytes); its temporary name must be too.
  const std::string longName = std::string(246, 'n') + ".bmp";
  writeImage(testPattern(4, 4), (dir / longName).string(), ImageFormat::Bmp);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / longName));

  // The temporary files of a process that is gone are removed; those of a live one stay.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = ".quarnex-" + std::to_string(child) + "-3.tmp";
  const std::string live = ".quarnex-" + std::to_string(::getppid()) + "-1.tmp";
  for (const std::string& name : {dead, live, std::string(".quarnex-notes.tmp")}) std::ofstream(dir / name) << "x";
  EXPECT_EQ(removeStaleTemporaries(dir.string()), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / dead));
  EXPECT_TRUE(std::filesystem::exists(dir / live));
  EXPECT_TRUE(std::filesystem::exists(dir / ".quarnex-notes.tmp"));
}
