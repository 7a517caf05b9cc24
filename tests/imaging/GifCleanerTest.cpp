// The GIF block cleaner: stray zero bytes between blocks are removed and nothing else changes;
// any file whose block structure it cannot follow is left exactly as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include "CodecTestSupport.h"
#include "imaging/codecs/GifEncoder.h"

using namespace qx;
using namespace qxtest;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A 1 x 1 GIF89a cut into its blocks.
const Bytes kHeaderNoTable = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x00, 0, 0};
const Bytes kHeaderWithTable = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
const Bytes kControl = {0x21, 0xF9, 4, 0x04, 10, 0, 0, 0};
const Bytes kLoop = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
// Image descriptor with a 2-entry local table, LZW code size 2, one data sub-block.
const Bytes kImage = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x80, 0, 0, 0, 255, 0, 0, 2, 2, 0x44, 0x01, 0};
const Bytes kTrailer = {0x3B};
const Bytes kZero = {0};

}  // namespace

TEST(GifCleaner, RemovesOnlyStrayZerosAndLeavesUnfollowableFilesAlone) {
  struct Case {
    const char* what;
    Bytes input;
    bool rewritten;
    Bytes result;  // the file afterwards
  };
  const Bytes clean = cat({kHeaderNoTable, kLoop, kControl, kImage, kTrailer});
  const Bytes cleanTable = cat({kHeaderWithTable, kControl, kImage, kControl, kImage, kTrailer});
  const Bytes dirty = cat({kHeaderNoTable, kZero, kLoop, kZero, kControl, kZero, kZero, kImage, kZero, kTrailer});
  Bytes truncatedSubBlocks = cat({kHeaderNoTable, kZero, kControl, kImage});
  truncatedSubBlocks.resize(truncatedSubBlocks.size() - 3);  // last sub-block runs past the end
  Bytes lengthPastEnd = cat({kHeaderNoTable, kZero, kControl, {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 9, 1, 2}});
  const Bytes shortDescriptor = cat({kHeaderNoTable, kZero, kControl, {0x2C, 0, 0, 0, 0, 1, 0, 1, 0}});
  const Bytes badByte = cat({kHeaderNoTable, kZero, kControl, {0x99}, kImage, kTrailer});
  const Bytes noTerminator = cat({kHeaderNoTable, kZero, {0x21, 0xF9, 4, 0x04, 10, 0, 0}});
  Bytes tableLongerThanFile = kHeaderWithTable;
  tableLongerThanFile[10] = 0x87;  // a 768-byte table in a 19-byte file
  const Bytes afterTrailer = {0x3B, 0, 0, 7};

  const std::vector<Case> cases = {
      {"stray zeros without a global table", dirty, true, clean},
      {"stray zeros after a global table", cat({kHeaderWithTable, kZero, kControl, kImage, kControl, kZero, kImage, kTrailer}),
       true, cleanTable},
      {"bytes after the trailer are kept", cat({kHeaderNoTable, kControl, kZero, afterTrailer}), true,
       cat({kHeaderNoTable, kControl, afterTrailer})},
      {"no stray zero", clean, false, clean},
      {"no stray zero, global table", cleanTable, false, cleanTable},
      {"unknown block byte", badByte, false, badByte},
      {"sub-blocks cut off", truncatedSubBlocks, false, truncatedSubBlocks},
      {"sub-block length beyond the end", lengthPastEnd, false, lengthPastEnd},
      {"extension without terminator", noTerminator, false, noTerminator},
      {"descriptor shorter than 10 bytes", shortDescriptor, false, shortDescriptor},
      {"global table longer than the file", tableLongerThanFile, false, tableLongerThanFile},
      {"only 13 bytes", kHeaderNoTable, false, kHeaderNoTable},
      {"not a GIF", cat({{'P', 'N', 'G'}, Bytes(20, 0)}), false, cat({{'P', 'N', 'G'}, Bytes(20, 0)})},
  };
  const auto dir = scratchDir("gif-cleaner");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = dir / "t.gif";
    writeBytes(path, c.input);
    // An old modification time, to see that an untouched file is not even rewritten.
    struct utimbuf old {1000000000, 1000000000};
    ASSERT_EQ(::utime(path.c_str(), &old), 0);
    EXPECT_EQ(cleanGifBlocks(path.string()), c.rewritten);
    EXPECT_EQ(fileBytes(path), c.result);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    if (!c.rewritten) {
      EXPECT_EQ(st.st_mtime, 1000000000);
    }
    Bytes out;
    EXPECT_EQ(cleanGifData(c.input.data(), c.input.size(), out), c.rewritten);
  }
  EXPECT_FALSE(cleanGifBlocks((dir / "missing.gif").string()));
}
