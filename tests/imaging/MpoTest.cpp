/*
 * Checks the MPO codec by building stereo pairs from two JPEG streams and splitting them back. The
 * fixed blocks are pinned byte for byte first. The writer tests then find the MP entries at fixed
 * offsets past the 3047-byte first-image header, and check sizes, offsets and where each input's
 * picture data lands. The splitter tests compare halves through pictureData, which strips leading
 * application and comment segments, so tables, frame and scan must pass through untouched while MP
 * data is dropped. The file-level tests check output names and that failed runs add no files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "imaging/codecs/ImageIO.h"
#include "imaging/codecs/Mpo.h"
#include "imaging/codecs/MpoBytes.h"
#include "imaging/MpoFixtures.h"
#include "support/TestPaths.h"

using namespace qx;
using namespace qxtest;
namespace fs = std::filesystem;

namespace {

// Copies the ints into bytes, narrowing each to the Bytes element, so the literals must stay in
// 0..255.
Bytes hex(std::initializer_list<int> v) { return Bytes(v.begin(), v.end()); }

// Pads b with zero bytes up to n; the fixed-segment tables list only their leading bytes and rely
// on this for the rest. A b longer than n would be cut to n.
Bytes withZerosTo(Bytes b, std::size_t n) {
  b.resize(n, 0);
  return b;
}

// The stream from its first segment after the leading APP0/APP1/comment segments: tables, frame,
// scan, EOI. The part of a JPEG that carries the picture.
Bytes pictureData(const Bytes& j) {
  // Starts right after the two-byte SOI.
  std::size_t p = 2;
  // Each step skips one APPn (0xE0..0xEF) or comment (0xFE) segment by its big-endian length,
  // which counts itself but not the marker: a JFIF APP0 of length 0x0010 at offset 2 moves p to 2
  // + 2 + 16 = 20. The first other marker ends the loop.
  while (j.at(p) == 0xFF && ((j[p + 1] >= 0xE0 && j[p + 1] <= 0xEF) || j[p + 1] == 0xFE))
    p += 2 + (j[p + 2] << 8 | j[p + 3]);
  // Everything from p on, EOI included, is what the tests compare between input and output.
  return Bytes(j.begin() + static_cast<std::ptrdiff_t>(p), j.end());
}

// One pair of inputs together with the MPO built from them, so splitter tests can compare each
// half with its source.
struct Pair {
  Bytes left, right, mpo;
};

// Two 48 x 32 ramps with different third arguments; the small size keeps the truncation test's one
// split per prefix length short.
Pair smallPair() {
  Pair p;
  p.left = encodeJpeg(rampPicture(48, 32, 0));
  p.right = encodeJpeg(rampPicture(48, 32, 9));
  p.mpo = mpo::buildMpo(p.left, p.right, "left.jpg", "right.jpg");
  return p;
}

}  // namespace

// The first MP segment's length 0x00BE (190) plus its two marker bytes gives 192, one more than
// the 191-byte block; the second's 0x007F (127) gives 129 against 128. The writer supplies that
// byte as a zero after each block, which the layout checks in
// FirstImageSizeAndMpEntriesMatchTheFile rely on.
TEST(MpoSegments, FixedBlocksHaveTheirExactBytes) {
  const Bytes first = withZerosTo(
      hex({0xFF, 0xE2, 0x00, 0xBE, 'M', 'P', 'F', 0x00,                                    //
           'I', 'I', 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00, 0x03, 0x00,                        //
           0x00, 0xB0, 0x07, 0x00, 0x04, 0x00, 0x00, 0x00, '0', '1', '0', '0',              //
           0x01, 0xB0, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,          //
           0x02, 0xB0, 0x07, 0x00, 0x20, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00,          //
           0x52, 0x00, 0x00, 0x00,                                                          //
           0x02, 0x00, 0x02, 0x20, 0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0, 0, 0, 0, 0,          //
           0x02, 0x00, 0x02, 0x00, 0x88, 0x77, 0x66, 0x55, 0xCC, 0xBB, 0xAA, 0x99, 0, 0, 0, 0,  //
           0x04, 0x00,                                                                      //
           0x01, 0xB1, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,          //
           0x04, 0xB2, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,          //
           0x05, 0xB2, 0x0A, 0x00, 0x01, 0x00, 0x00, 0x00, 0x88, 0x00, 0x00, 0x00,          //
           0x06, 0xB2, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0x90, 0x00, 0x00, 0x00,          //
           0, 0, 0, 0,                                                                      //
           0, 0, 0, 0, 1, 0, 0, 0, 77, 0, 0, 0, 0xE8, 0x03, 0, 0}),
      191);
  // The three arguments appear in the expected bytes in little-endian order, 0x11223344 as 0x44,
  // 0x33, 0x22, 0x11, so distinct patterns show where each is written.
  EXPECT_EQ(mpo::firstMpSegment(0x11223344, 0x55667788, 0x99AABBCC), first);

  const Bytes second = withZerosTo(
      hex({0xFF, 0xE2, 0x00, 0x7F, 'M', 'P', 'F', 0x00,                                    //
           'I', 'I', 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00, 0x05, 0x00,                        //
           0x00, 0xB0, 0x07, 0x00, 0x04, 0x00, 0x00, 0x00, '0', '1', '0', '0',              //
           0x01, 0xB1, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,          //
           0x04, 0xB2, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,          //
           0x05, 0xB2, 0x0A, 0x00, 0x01, 0x00, 0x00, 0x00, 0x4A, 0x00, 0x00, 0x00,          //
           0x06, 0xB2, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0x52, 0x00, 0x00, 0x00,          //
           0, 0, 0, 0,                                                                      //
           22, 0, 0, 0, 10, 0, 0, 0, 77, 0, 0, 0, 0xE8, 0x03, 0, 0}),
      128);
  EXPECT_EQ(mpo::secondMpSegment(), second);

  EXPECT_EQ(mpo::jfifSegment(),
            hex({0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 1, 0x04, 0xB0, 0x04, 0xB0, 0, 0}));

  const Bytes& header = mpo::firstImageHeader();
  // The APP1 length 0x0BE3 is 3043, the 3047-byte header less the SOI and the APP1 marker, so the
  // Exif segment fills the whole header.
  ASSERT_EQ(header.size(), 3047u);
  EXPECT_TRUE(startsWith(header, 0, hex({0xFF, 0xD8, 0xFF, 0xE1, 0x0B, 0xE3, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0})));
}

TEST(MpoSegments, ExifThumbnailIsADecodableJpeg) {
  // IFD1 holds the thumbnail's offset and length (tags 0x0201/0x0202); find them and decode it.
  const Bytes& h = mpo::firstImageHeader();
  // SOI, APP1 marker, length and the six bytes of Exif plus two zeros come to 12, where the II
  // checked above starts.
  const std::size_t tiff = 12;
  // IFD0's offset sits at tiff + 4; past its 2-byte entry count (read at tiff + 8) and 12 bytes
  // per entry lies the 4-byte link to IFD1, itself relative to tiff.
  const std::size_t ifd1 = tiff + le32(h, tiff + le32(h, tiff + 4) + 2 + 12 * (h[tiff + 8] | h[tiff + 9] << 8));
  std::uint32_t at = 0, len = 0;
  const int n = h[ifd1] | h[ifd1 + 1] << 8;
  for (int i = 0; i < n; ++i) {
    const std::size_t e = ifd1 + 2 + 12 * i;
    const int tag = h[e] | h[e + 1] << 8;
    // Both tags hold one value stored in the entry's last four bytes, at e + 8; the offset counts
    // from the TIFF header.
    if (tag == 0x0201) at = le32(h, e + 8);
    if (tag == 0x0202) len = le32(h, e + 8);
  }
  // These asserts stop the test before thumb is built from a range outside the header.
  ASSERT_GT(len, 0u);
  ASSERT_LE(tiff + at + len, h.size());
  const Bytes thumb(h.begin() + tiff + at, h.begin() + tiff + at + len);
  const Picture p = decodeJpeg(thumb);
  EXPECT_EQ(p.width(), 160);
  EXPECT_EQ(p.height(), 120);
  EXPECT_EQ(p.pixel(80, 60)[1], 128);
}

TEST(MpoWriter, FirstImageSizeAndMpEntriesMatchTheFile) {
  // Padding both inputs to exactly 100000 bytes lets the sizes and offsets below be worked out by
  // hand.
  const Bytes left = padJpegTo(encodeJpeg(rampPicture(64, 48, 1)), 100000);
  const Bytes right = padJpegTo(encodeJpeg(rampPicture(64, 48, 2)), 100000);
  ASSERT_EQ(left.size(), 100000u);
  // The 18-byte JFIF APP0 at offset 2 puts the tables at byte 20, the cut the output is checked
  // against below.
  ASSERT_TRUE(startsWith(left, 2, hex({0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'})));
  const Bytes m = mpo::buildMpo(left, right, "a.jpg", "b.jpg");

  // First image: 3047-byte header, 191-byte MP segment, the completing zero and the 99980 input
  // bytes from offset 20 on; 1 + 99980 = 100000 - 19.
  const std::size_t a = 3047 + 191 + (100000 - 19);
  ASSERT_GT(m.size(), a);
  // The II sits 8 bytes into the MP segment, after marker, length and the 4-byte MPF identifier:
  // 3047 + 8 = 3055. Entries start 50 bytes further, 16 bytes each, with size at +4 and offset at
  // +8.
  const std::size_t mpEntries = 3055 + 50;
  EXPECT_EQ(le32(m, mpEntries + 4), a);                  // image 1 size
  EXPECT_EQ(le32(m, mpEntries + 8), 0u);                 // image 1 offset
  EXPECT_EQ(le32(m, mpEntries + 16 + 4), m.size() - a);  // image 2 size
  EXPECT_EQ(le32(m, mpEntries + 16 + 8), a - 3055);      // image 2 offset, from the "II" at 3055
  // The second image carries the 128-byte second MP segment instead of the 191-byte first one.
  EXPECT_EQ(m.size() - a, 3047 + 128 + (100000 - 19));

  // Each part: header, its MP segment, the completing zero, the input from its tables on.
  const Bytes& header = mpo::firstImageHeader();
  EXPECT_TRUE(startsWith(m, 0, header));
  EXPECT_TRUE(startsWith(m, a, header));
  EXPECT_TRUE(startsWith(m, a + 3047, mpo::secondMpSegment()));
  EXPECT_EQ(m[3047 + 191], 0);
  // left.begin() + 20 drops the input's SOI and JFIF APP0; the header already supplies an SOI.
  EXPECT_TRUE(startsWith(m, 3047 + 192, Bytes(left.begin() + 20, left.end())));
  EXPECT_TRUE(startsWith(m, a + 3047 + 128 + 1, Bytes(right.begin() + 20, right.end())));
}

TEST(MpoWriter, KeepsTablesOfJpegsWithoutApplicationSegmentsAndDropsTheirExif) {
  const Bytes jfif = encodeJpeg(rampPicture(16, 16));
  Bytes bare = jfif;  // SOI straight to the tables
  // Removes the 18-byte JFIF APP0 at offsets 2..19.
  bare.erase(bare.begin() + 2, bare.begin() + 20);
  Bytes withExif = bare;  // camera style: SOI, APP1 Exif, tables
  // Length 0x000A covers the length field, Exif, two zeros and II: a minimal APP1.
  const Bytes app1 = hex({0xFF, 0xE1, 0x00, 0x0A, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I'});
  withExif.insert(withExif.begin() + 2, app1.begin(), app1.end());

  // The same stream serves as both images, so each half can be compared with jfif.
  for (const Bytes& input : {bare, withExif}) {
    const Bytes m = mpo::buildMpo(input, input, "a.jpg", "b.jpg");
    const mpo::SplitImages s = mpo::splitMpo(m.data(), m.size(), "x.mpo");
    // pictureData skips every leading application segment, so this compares tables, frame, scan
    // and EOI only; the second half is compared by decoded pixels.
    EXPECT_EQ(pictureData(s.first), pictureData(jfif));
    EXPECT_EQ(decodeJpeg(s.second), decodeJpeg(jfif));
  }
}

// Each bad stream is tried as left and as right input; the error must carry the path of the stream
// it came from.
TEST(MpoWriter, RefusesStreamsThatAreNotJpeg) {
  const Bytes good = encodeJpeg(rampPicture(8, 8));
  const std::vector<Bytes> bad = {{}, hex({0xFF, 0xD8}), hex({'G', 'I', 'F', '8', '9', 'a'}),
                                  hex({0xFF, 0xD8, 0xFF, 0xE0, 0x40, 0x00, 1, 2}),  // APP0 runs past the end
                                  hex({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0, 0})};  // no picture data
  for (const Bytes& b : bad) {
    EXPECT_THROW(mpo::buildMpo(b, good, "bad.jpg", "good.jpg"), ImageError);
    // EXPECT_THROW cannot look at the exception, so the right-hand case catches it to check
    // path().
    try {
      mpo::buildMpo(good, b, "good.jpg", "bad.jpg");
      ADD_FAILURE() << "no error";
    } catch (const ImageError& e) {
      EXPECT_EQ(e.path(), "bad.jpg");
    }
  }
}

// Each half must start with SOI, the writer's JFIF segment, then the header's Exif APP1 at byte 20
// (2 + 18), and carry no MP segment.
TEST(MpoSplitter, OurMpoGivesTwoJfifExifJpegsWithoutMpSegments) {
  const Pair p = smallPair();
  const mpo::SplitImages s = mpo::splitMpo(p.mpo.data(), p.mpo.size(), "pair.mpo");
  const Bytes& header = mpo::firstImageHeader();
  // The header less its SOI is the Exif APP1 alone, since that segment fills the rest of the
  // header.
  const Bytes exifApp1(header.begin() + 2, header.end());
  for (const Bytes* part : {&s.first, &s.second}) {
    EXPECT_TRUE(startsWith(*part, 0, hex({0xFF, 0xD8})));
    EXPECT_TRUE(startsWith(*part, 2, mpo::jfifSegment()));
    EXPECT_TRUE(startsWith(*part, 20, exifApp1));
    EXPECT_FALSE(hasMpSegment(*part));
  }
  EXPECT_EQ(pictureData(s.first), pictureData(p.left));
  EXPECT_EQ(pictureData(s.second), pictureData(p.right));
  EXPECT_EQ(decodeJpeg(s.first), decodeJpeg(p.left));
  EXPECT_EQ(decodeJpeg(s.second), decodeJpeg(p.right));
}

// Splitting then writing must reproduce the MPO byte for byte, so the split halves must keep all
// the writer needs and nothing it would add a second time.
TEST(MpoSplitter, SplitWriteSplitGivesTheSameStreams) {
  const Pair p = smallPair();
  const mpo::SplitImages once = mpo::splitMpo(p.mpo.data(), p.mpo.size(), "pair.mpo");
  const Bytes again = mpo::buildMpo(once.first, once.second, "pair_mpo1.jpg", "pair_mpo2.jpg");
  EXPECT_EQ(again, p.mpo);
  const mpo::SplitImages twice = mpo::splitMpo(again.data(), again.size(), "again.mpo");
  EXPECT_EQ(twice.first, once.first);
  EXPECT_EQ(twice.second, once.second);
}

TEST(MpoSplitter, CameraLayoutKeepsExifAndIccAndDropsMpData) {
  // SOI, APP1 Exif, APP2 MPF whose data holds 0xFF 0xE1 (a scanner would take it for a marker),
  // APP2 ICC profile, tables...; the second image the same with its own MP segment.
  const Bytes jfif = encodeJpeg(rampPicture(24, 16));
  // Drops SOI and the 18-byte JFIF APP0, keeping the tables onward.
  const Bytes body(jfif.begin() + 20, jfif.end());
  const Bytes exif = hex({0xFF, 0xE1, 0x00, 0x0C, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42});
  // The data also holds 0xFF 0xD9; the halves can only equal expected if the splitter skips whole
  // segments by their length.
  const Bytes mpf = hex({0xFF, 0xE2, 0x00, 0x0C, 'M', 'P', 'F', 0, 0xFF, 0xE1, 0x40, 0x00, 0xFF, 0xD9});
  const Bytes icc = hex({0xFF, 0xE2, 0x00, 0x08, 'I', 'C', 'C', '_', 'P', 'R'});
  Bytes image = hex({0xFF, 0xD8});
  for (const Bytes* seg : {&exif, &mpf, &icc, &body}) image.insert(image.end(), seg->begin(), seg->end());
  Bytes file = image;
  // The splitter must pass over these zero bytes to find the second image's SOI.
  file.insert(file.end(), 7, 0x00);  // padding between the images
  file.insert(file.end(), image.begin(), image.end());

  const mpo::SplitImages s = mpo::splitMpo(file.data(), file.size(), "cam.mpo");
  Bytes expected = hex({0xFF, 0xD8});
  // Expected halves: MPF APP2 gone, the builder's JFIF segment added after SOI, Exif and ICC kept
  // in their order.
  for (const Bytes* seg : {&mpo::jfifSegment(), &exif, &icc, &body}) expected.insert(expected.end(), seg->begin(), seg->end());
  EXPECT_EQ(s.first, expected);
  EXPECT_EQ(s.second, expected);
}

TEST(MpoSplitter, KeepsTheImagesOwnJfifSegment) {
  const Bytes j = encodeJpeg(rampPicture(16, 8));
  // With no MP data only one image is found, and second stays empty.
  const mpo::SplitImages s = mpo::splitMpo(j.data(), j.size(), "plain.jpg");
  EXPECT_EQ(s.first, j);  // a plain JFIF JPEG passes unchanged
  EXPECT_TRUE(s.second.empty());
}

// Every prefix length is tried; each must throw an ImageError naming the file with a reason, or
// give the first image alone.
TEST(MpoSplitter, EveryTruncationIsAnErrorOrOneWholeImage) {
  const Pair p = smallPair();
  // The first image's size from its MP entry, which is also where the second image starts.
  const std::size_t a = le32(p.mpo, 3055 + 50 + 4);
  for (std::size_t n = 0; n < p.mpo.size(); ++n) {
    try {
      const mpo::SplitImages s = mpo::splitMpo(p.mpo.data(), n, "cut.mpo");
      // Only a cut between the first image's end and the second image's start marker leaves a
      // readable file, and then it holds the first image alone.
      EXPECT_TRUE(n == a || n == a + 1) << n;
      EXPECT_TRUE(s.second.empty()) << n;
      EXPECT_NO_THROW(decodeJpeg(s.first)) << n;
    } catch (const ImageError& e) {
      EXPECT_EQ(e.path(), "cut.mpo");
      EXPECT_FALSE(e.reason().empty());
    }
  }
}

// Each damaged input must throw an ImageError whose what() holds bad.mpo followed by a colon and
// whose reason() holds the listed phrase.
TEST(MpoSplitter, DamagedFilesGiveClearErrors) {
  const Pair p = smallPair();
  const std::size_t a = le32(p.mpo, 3055 + 50 + 4);
  struct Case {
    const char* what;
    Bytes data;
    const char* reasonPart;
  };
  Bytes noEoi = p.mpo;
  // a - 1 is the last byte of the first image, the second byte of its EOI marker.
  noEoi[a - 1] = 0x00;  // the first image's EOI is gone: its data runs into the second image
  Bytes longSegment = p.mpo;
  // Byte 4 is the high byte of the header's APP1 length, which becomes 0xFFE3, 65507 bytes.
  longSegment[4] = 0xFF;  // the Exif APP1 claims 65 000 bytes
  const std::vector<Case> cases = {
      {"empty", {}, "no picture"},
      {"not a JPEG", hex({'P', 'K', 3, 4, 0, 0}), "no picture"},
      {"only SOI", hex({0xFF, 0xD8}), "first image"},
      {"first image without EOI", noEoi, "first image has no end-of-image marker"},
      {"segment past the end", longSegment, "runs past the end"},
      {"second image cut", Bytes(p.mpo.begin(), p.mpo.end() - 40), "second image is truncated"},
  };
  for (const Case& c : cases) {
    try {
      mpo::splitMpo(c.data.data(), c.data.size(), "bad.mpo");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ImageError& e) {
      EXPECT_NE(std::string(e.what()).find("bad.mpo: "), std::string::npos) << c.what;
      EXPECT_NE(e.reason().find(c.reasonPart), std::string::npos) << c.what << ": " << e.reason();
    }
  }
}

// Outputs go next to the input as name_mpo1.jpg and name_mpo2.jpg, lower-case even for pair.MPO.
TEST(MpoFiles, SplitWritesBothNamesAndNothingWhenDamaged) {
  const fs::path dir = scratchDir("MpoFiles.Split");
  const Pair p = smallPair();
  writeFile(dir / "pair.MPO", p.mpo);
  const auto paths = splitMpoFile((dir / "pair.MPO").string());
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], (dir / "pair_mpo1.jpg").string());
  EXPECT_EQ(paths[1], (dir / "pair_mpo2.jpg").string());
  EXPECT_EQ(pictureData(readFile(paths[1])), pictureData(p.right));

  // A plain JPEG has no second image, so only the _mpo1 file is written.
  writeFile(dir / "one.mpo", p.left);
  EXPECT_EQ(splitMpoFile((dir / "one.mpo").string()).size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "one_mpo1.jpg"));
  EXPECT_FALSE(fs::exists(dir / "one_mpo2.jpg"));

  writeFile(dir / "cut.mpo", Bytes(p.mpo.begin(), p.mpo.end() - 10));
  // A cut file and a missing file both throw; the listing below shows neither left output behind.
  EXPECT_THROW(splitMpoFile((dir / "cut.mpo").string()), ImageError);
  EXPECT_THROW(splitMpoFile((dir / "missing.mpo").string()), ImageError);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Sorted bytewise, so pair.MPO comes before pair_mpo1.jpg because '.' sorts before '_'.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"cut.mpo", "one.mpo", "one_mpo1.jpg", "pair.MPO", "pair_mpo1.jpg",
                                             "pair_mpo2.jpg"}));
}

TEST(MpoFiles, WriterNamesTheBadInputAndLeavesNoFile) {
  const fs::path dir = scratchDir("MpoFiles.Write");
  const Pair p = smallPair();
  writeFile(dir / "L.jpg", p.left);
  writeFile(dir / "R.jpg", p.right);
  writeFile(dir / "bad.jpg", hex({'n', 'o', 'p', 'e'}));
  // On success writeMpoFile returns true and writes exactly what buildMpo gives for the same
  // inputs.
  EXPECT_TRUE(writeMpoFile((dir / "L.jpg").string(), (dir / "R.jpg").string(), (dir / "LR.mpo").string()));
  EXPECT_EQ(readFile(dir / "LR.mpo"), p.mpo);
  try {
    writeMpoFile((dir / "L.jpg").string(), (dir / "bad.jpg").string(), (dir / "X.mpo").string());
    ADD_FAILURE() << "no error";
  } catch (const ImageError& e) {
    // rfind from position 0 matches only at the start, so what() must begin with the bad input's
    // name and a colon.
    EXPECT_EQ(std::string(e.what()).rfind("bad.jpg: ", 0), 0u) << e.what();
  }
  // An output path inside a missing directory throws as well.
  EXPECT_THROW(writeMpoFile((dir / "L.jpg").string(), (dir / "R.jpg").string(), (dir / "no" / "X.mpo").string()),
               ImageError);
  // Four entries, L.jpg, R.jpg, bad.jpg and LR.mpo: neither failed call left an X.mpo.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
}
