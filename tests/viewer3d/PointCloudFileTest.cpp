// PLY point-cloud files: the exact bytes written, write/read round trips, ASCII and foreign files,
// every reader message, hostile headers and the point limit, and a real outside reader (Open3D).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ExternalTools.h"
#include "support/TestPaths.h"
#include "viewer3d/PointCloudFile.h"

namespace fs = std::filesystem;

namespace qx {
namespace {

// Copies the characters one to one into bytes, so a text header and binary records can be joined
// in one buffer.
std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Writes the float's bit pattern low byte first, so the buffer is little-endian whatever the host
// order; for example 1.0f (bits 0x3F800000) becomes 00 00 80 3F. memcpy gives the bit pattern
// without a pointer cast.
void appendFloat(std::vector<std::uint8_t>& b, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// The byte vector lives until the call returns, so the pointer handed to loadCloudPlyBytes stays
// valid while the text is parsed.
PlyLoadResult load(HoloCloud& cloud, const std::string& text) {
  const std::vector<std::uint8_t> b = bytesOf(text);
  return loadCloudPlyBytes(cloud, b.data(), b.size());
}

PlyLoadResult load(HoloCloud& cloud, const std::vector<std::uint8_t>& b) { return loadCloudPlyBytes(cloud, b.data(), b.size()); }

// Reads the whole file in binary mode; a file that cannot be opened gives an empty vector, which
// then fails the comparison.
std::vector<std::uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixed first three lines of every header the writer emits; the golden test appends the
// metadata comments to it.
const char* const kOwnHeaderStart =
    "ply\n"
    "format binary_little_endian 1.0\n"
    "comment QUARNEX point cloud: x, y in pixels (y upwards), z in image layers (first image = 0, deeper = negative)\n";

// Width 4, height 3, two layers, stride 1. Depths are in sixteenths of a layer, so 24 becomes z =
// -1.5 and 16 becomes z = -1 in the golden bytes and in the Open3D check.
HoloCloud tinyCloud() {
  HoloCloud c;
  c.reset(4, 3, 2, 1);
  c.add(0, 0, 0, 1, 2, 3);
  c.add(3, 2, 24, 250, 251, 252);
  c.add(1, 1, 16, 9, 8, 7);
  return c;
}

TEST(PlyWriter, GoldenBytesOfATinyCloud) {
  const HoloCloud cloud = tinyCloud();
  std::vector<std::uint8_t> bytes;
  // Edge 0 removes no border, so all three points are written.
  const PlySaveResult r = cloudPlyBytes(&cloud, 0, bytes);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.pointsWritten, 3);
  const std::string header = std::string(kOwnHeaderStart) +
                             "comment quarnex_width 4\n"
                             "comment quarnex_height 3\n"
                             "comment quarnex_layers 2\n"
                             "comment quarnex_stride 1\n"
                             "element vertex 3\n"
                             "property float x\nproperty float y\nproperty float z\n"
                             "property uchar red\nproperty uchar green\nproperty uchar blue\n"
                             "end_header\n";
  // Second record traced: x = 3 is 0x40400000, y = 3 - 2 - 1 = 0, z = -24 / 16 = -1.5 is
  // 0xBFC00000, each stored as 00 00 40 40, 00 00 00 00 and 00 00 C0 BF.
  std::vector<std::uint8_t> expected = bytesOf(header);
  // x, y (upwards: H - Y - 1), z = -(L / 16), then red, green, blue; 15 bytes each, little-endian.
  const std::uint8_t records[] = {
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 1,   2,   3,    // 0, 2, 0
      0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xBF, 250, 251, 252,  // 3, 0, -1.5
      0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0xBF, 9,   8,   7,    // 1, 1, -1
  };
  expected.insert(expected.end(), std::begin(records), std::end(records));
  // The whole buffer is compared, so any change to header wording, property order, record layout
  // or byte order shows up here.
  EXPECT_EQ(bytes, expected);
}

// The border is round(W x edge %) columns and round(H x edge %) rows; a point is kept when ex <= x
// < W - ex and ey <= y < H - ey. With 3 % that is 3 and 2, leaving the second and third points.
TEST(PlyWriter, EdgeLeavesOutTheBorderAndEmptyCloudsFail) {
  HoloCloud cloud;
  cloud.reset(100, 50, 3, 2);
  cloud.add(2, 10, 0, 1, 1, 1);   // x < round(100 x 3 %) = 3: in the border
  cloud.add(3, 2, 0, 2, 2, 2);    // x = 3, y = round(1.5) = 2: just inside
  cloud.add(96, 47, 0, 3, 3, 3);  // x = 96 < 97, y = 47 < 48: inside
  cloud.add(97, 20, 0, 4, 4, 4);  // x = 97 = W - ex: in the border
  cloud.add(50, 48, 0, 5, 5, 5);  // y = 48 = H - ey: in the border
  std::vector<std::uint8_t> bytes;
  // The stride comment takes the cloud's own stride, 2 here, not the edge.
  PlySaveResult r = cloudPlyBytes(&cloud, 3, bytes);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.pointsWritten, 2);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("element vertex 2\n"), std::string::npos);
  EXPECT_NE(text.find("comment quarnex_stride 2\n"), std::string::npos);

  // At 49 % only a band about two pixels wide stays, and no point falls in it. That gives the edge
  // message, not the empty-cloud one.
  r = cloudPlyBytes(&cloud, 49, bytes);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "There are no visible points to save (check Edge %).");
  // A cloud with no points and a null pointer both give the same message.
  HoloCloud empty;
  empty.reset(10, 10, 2, 1);
  EXPECT_EQ(cloudPlyBytes(&empty, 3, bytes).error, "There are no points to save.");
  EXPECT_EQ(cloudPlyBytes(nullptr, 3, bytes).error, "There are no points to save.");
}

// The file already holds "old", so the test shows it is replaced completely and not partly
// overwritten or appended to.
TEST(PlyWriter, SavesAtomicallyAndNamesTheFileOnFailure) {
  const fs::path dir = qxtest::scratchDir("viewer3d/ply_save");
  const HoloCloud cloud = tinyCloud();
  const fs::path path = dir / "hologram_points.ply";
  std::ofstream(path) << "old";
  PlySaveResult r = saveCloudPly(&cloud, path.string(), 0);
  ASSERT_TRUE(r.ok) << r.error;
  std::vector<std::uint8_t> expected;
  cloudPlyBytes(&cloud, 0, expected);
  EXPECT_EQ(readFile(path), expected);
  // Any other entry in the folder, such as a leftover temporary file, fails this loop.
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "hologram_points.ply");

  // rfind(prefix, 0) == 0 checks that the message starts with the full path followed by ": ".
  const std::string missing = (dir / "no_such_folder" / "x.ply").string();
  r = saveCloudPly(&cloud, missing, 0);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.pointsWritten, 0);
  EXPECT_EQ(r.error.rfind(missing + ": ", 0), 0u) << r.error;
}

TEST(PlyReader, RoundTripKeepsFrameColoursAndDepths) {
  HoloCloud cloud;
  cloud.reset(200, 120, 9, 3);
  // Depth (i x 7) mod 129 spans 0..128 sixteenths, i.e. layers 0 to 8 of 9, so the deepest layer
  // is exercised. Positions repeat only after 600 steps, so the 500 points are all distinct.
  for (int i = 0; i < 500; ++i)
    cloud.add((i * 37) % 200, (i * 11) % 120, (i * 7) % (16 * 8 + 1), static_cast<std::uint8_t>(i),
              static_cast<std::uint8_t>(255 - i % 256), static_cast<std::uint8_t>(i * 3));
  const fs::path path = qxtest::scratchDir("viewer3d/ply_roundtrip") / "cloud.ply";
  // Edge 3 % of 200 x 120 gives borders of 6 and round(3.6) = 4, the values skipped below.
  const PlySaveResult saved = saveCloudPly(&cloud, path.string(), 3);
  ASSERT_TRUE(saved.ok) << saved.error;

  HoloCloud back;
  const PlyLoadResult r = loadCloudPly(back, path.string());
  ASSERT_TRUE(r.ok) << r.text;
  EXPECT_EQ(r.text, std::to_string(saved.pointsWritten) + " points loaded.");
  EXPECT_EQ(back.width, 200);
  EXPECT_EQ(back.height, 120);
  EXPECT_EQ(back.layers, 9);
  EXPECT_EQ(back.stride, 3);
  EXPECT_FALSE(back.truncated);
  ASSERT_EQ(back.count, saved.pointsWritten);
  // k walks the loaded cloud while i walks the saved one. The match holds only if the writer keeps
  // cloud order, drops just border points, and the reader keeps file order.
  int k = 0;
  for (int i = 0; i < cloud.count; ++i) {
    const int x = cloud.x[i], y = cloud.y[i];
    if (x < 6 || x >= 194 || y < 4 || y >= 116) continue;  // the 3 % border: 6 and 4 pixels
    ASSERT_LT(k, back.count);
    EXPECT_EQ(back.x[k], x);
    EXPECT_EQ(back.y[k], y);
    EXPECT_EQ(back.depth[k], cloud.depth[i]);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(back.colour[3 * k + c], cloud.colour[3 * i + c]);
    ++k;
  }
  EXPECT_EQ(k, back.count);
}

TEST(PlyReader, AsciiForeignFileIsScaledIntoAPicture) {
  // 0.5 units wide: scaled by 1000 / 0.5 = 2000 into 1001 x 1001 pixels; only x, y, z: grey points.
  HoloCloud cloud;
  // CRLF line ends, an empty line, tabs, extra words after z and the word "junk" are all accepted.
  // The third point is (0.25, 0, 0), so column 0.25 x 2000 = 500.
  const PlyLoadResult r = load(cloud,
                               "ply\r\nformat ascii 1.0\r\ncomment any tool\r\nelement vertex 3\r\n"
                               "property float x\r\nproperty float y\r\nproperty float z\r\nend_header\r\n"
                               "0 0 0\r\n\r\n  0.5\t0.5  -0.25  extra words\r\n0.25 0 junk\r\n");
  ASSERT_TRUE(r.ok) << r.text;
  EXPECT_EQ(r.text, "3 points loaded.");
  EXPECT_EQ(cloud.width, 1001);
  EXPECT_EQ(cloud.height, 1001);
  EXPECT_EQ(cloud.layers, 501);  // ceil(2000 x 0.25) + 1
  EXPECT_EQ(cloud.stride, 1);
  ASSERT_EQ(cloud.count, 3);
  // (0, 0, 0): column 0, row 1001 - 1 = 1000, top depth 0 -> 0.
  EXPECT_EQ(cloud.x[0], 0);
  // The file's y points upwards, so row = H - 1 - y x scale; y = 0 lands on the bottom row 1000.
  EXPECT_EQ(cloud.y[0], 1000);
  EXPECT_EQ(cloud.depth[0], 0);
  // (0.5, 0.5, -0.25): column 1000, row 0, depth 2000 x 16 x 0.25 = 8000.
  EXPECT_EQ(cloud.x[1], 1000);
  EXPECT_EQ(cloud.y[1], 0);
  EXPECT_EQ(cloud.depth[1], 8000);
  // "junk" counts as 0.
  EXPECT_EQ(cloud.x[2], 500);
  EXPECT_EQ(cloud.depth[2], 0);
  // Without colour properties every channel of all three points (nine bytes) is 200.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(cloud.colour[i], 200);
}

TEST(PlyReader, WideForeignFileIsScaledDownAndColoursAreRounded) {
  // 50,000 units wide: s = 0.02. Colours from doubles: rounded and limited to 0..255; "r", "g",
  // "b" roles, the last matching property counting.
  HoloCloud cloud;
  // The larger extent (50,000 in x) sets the scale 1000 / 50,000. Both "red" and "r" take the red
  // role, and "r", coming later, wins.
  const PlyLoadResult r = load(cloud,
                               "ply\nformat ascii 1.0\nelement vertex 2\nproperty double x\nproperty double y\n"
                               "property double z\nproperty float red\nproperty float r\nproperty float g\n"
                               "property float b\nend_header\n"
                               "0 0 0 9 -3 12.5 300\n50000 100 0 9 254.5 13.5 7\n");
  ASSERT_TRUE(r.ok) << r.text;
  EXPECT_EQ(cloud.width, 1001);
  EXPECT_EQ(cloud.height, 3);  // ceil(0.02 x 100) + 1
  // Every z is 0, yet the cloud still gets two layers.
  EXPECT_EQ(cloud.layers, 2);
  ASSERT_EQ(cloud.count, 2);
  EXPECT_EQ(cloud.colour[0], 0);    // r = -3
  EXPECT_EQ(cloud.colour[1], 12);   // 12.5 rounds to even
  EXPECT_EQ(cloud.colour[2], 255);  // 300
  EXPECT_EQ(cloud.colour[3], 254);  // 254.5 to even
  // 13.5 becomes 14 while 254.5 becomes 254: ties round to the even value, not always upwards.
  EXPECT_EQ(cloud.colour[4], 14);
  // 50,000 x 0.02 = 1000, the last column; y = 100 x 0.02 = 2 gives row 3 - 1 - 2 = 0.
  EXPECT_EQ(cloud.x[1], 1000);
  EXPECT_EQ(cloud.y[1], 0);
}

TEST(PlyReader, BinaryPropertiesOfEveryTypeAreDecoded) {
  // The quarnex_width/height/layers comments mark the file as the program's own, so coordinates
  // are read as pixels without scaling. Each record is 1+2+4+8+1+1+4+2+4 = 27 bytes; the pad
  // properties are skipped by their type's size.
  std::string header =
      "ply\nformat binary_little_endian 1.0\ncomment quarnex_width 300\ncomment quarnex_height 200\n"
      "comment quarnex_layers 4\nelement vertex 1\nproperty int8 pad1\nproperty uint16 x\nproperty int32 y\n"
      "property double z\nproperty uint8 diffuse_red\nproperty char diffuse_green\nproperty uint diffuse_blue\n"
      "property short pad2\nproperty float32 pad3\nend_header\n";
  std::vector<std::uint8_t> b = bytesOf(header);
  b.push_back(0x80);                          // int8
  b.insert(b.end(), {0x2C, 0x01});            // uint16 300
  b.insert(b.end(), {0x05, 0x00, 0x00, 0x00});  // int32 5
  const double z = -1.5;
  std::uint64_t bits;
  // The double goes in low byte first, like appendFloat.
  std::memcpy(&bits, &z, 8);
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  b.push_back(77);                              // uint8
  b.push_back(0xFB);                            // char -5 -> 0
  b.insert(b.end(), {0x00, 0x01, 0x00, 0x00});  // uint 256 -> 255
  // short pad2 = -1, which only has to be skipped.
  b.insert(b.end(), {0xFF, 0xFF});
  appendFloat(b, 1.0f);
  HoloCloud cloud;
  // x = 300 lies on the picture's right edge (u <= W) but rounds to column 300, outside: skipped.
  EXPECT_EQ(load(cloud, b).text, "The point data could not be read.");

  // header.size() is the int8 pad, so + 1 is the low byte of the uint16 x; 0x012B = 299, the last
  // column.
  b[header.size() + 1] = 0x2B;  // x = 299
  const PlyLoadResult r = load(cloud, b);
  ASSERT_TRUE(r.ok) << r.text;
  ASSERT_EQ(cloud.count, 1);
  EXPECT_EQ(cloud.x[0], 299);
  // Row = H - y - 1 = 200 - 5 - 1 = 194.
  EXPECT_EQ(cloud.y[0], 200 - 5 - 1);
  // z = -1.5 layers, times 16 = 24 sixteenths.
  EXPECT_EQ(cloud.depth[0], 24);
  EXPECT_EQ(cloud.colour[0], 77);
  EXPECT_EQ(cloud.colour[1], 0);
  EXPECT_EQ(cloud.colour[2], 255);
  EXPECT_EQ(cloud.stride, 1);  // no stride comment
}

// what labels the case in the trace, file is the complete file content, and text is the exact
// message expected.
struct MessageCase {
  const char* what;
  std::string file;
  const char* text;
};

std::string lines(int n, const std::string& line) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

// The three float coordinate properties shared by most crafted headers.
const std::string kXyz = "property float x\nproperty float y\nproperty float z\n";

TEST(PlyReader, EveryMessageOnACraftedFile) {
  // The cases show the limits: 400 characters on the first line is accepted and 401 is refused, as
  // is a header line of 8 + 393 = 401. After "ply" at most 201 further lines may follow. An
  // unparsable vertex count and a missing format line end as "no points", and extents of ±1e308
  // overflow to an infinite width.
  const std::vector<MessageCase> cases = {
      {"empty file", "", "This is not a PLY file."},
      {"other magic", "plx\nformat ascii 1.0\n", "This is not a PLY file."},
      {"first line without line feed", "ply", "This is not a PLY file."},
      {"first line of 401 characters", "ply" + std::string(398, ' ') + "\n", "This is not a PLY file."},
      {"first line of 400 characters", "ply" + std::string(397, ' ') + "\nformat ascii 1.0\n", "The PLY header is incomplete."},
      {"no end_header", "ply\nformat ascii 1.0\nelement vertex 1\n" + kXyz, "The PLY header is incomplete."},
      {"header line of 401 characters", "ply\ncomment " + std::string(393, 'a') + "\nend_header\n",
       "The PLY header is incomplete."},
      {"202 further lines", "ply\n" + lines(201, "comment x\n") + "end_header\n", "The PLY header is incomplete."},
      {"format without word", "ply\nformat\n", "The PLY header has no format."},
      {"big endian", "ply\nformat binary_big_endian 1.0\n",
       "Format \"binary_big_endian\" is not supported (use binary_little_endian or ascii)."},
      {"face before vertex", "ply\nformat ascii 1.0\nelement face 3\nelement vertex 1\n", "The vertex element must come first."},
      {"list property", "ply\nformat ascii 1.0\nelement vertex 1\nproperty list uchar int x\n",
       "Vertex properties of this form are not supported."},
      {"property of two words", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float\n",
       "Vertex properties of this form are not supported."},
      {"unknown type", "ply\nformat ascii 1.0\nelement vertex 1\nproperty Half x\n", "Unknown property type \"Half\"."},
      {"no format", "ply\nelement vertex 1\n" + kXyz + "end_header\n1 2 3\n", "The file contains no points."},
      {"no vertex element", "ply\nformat ascii 1.0\nend_header\n", "The file contains no points."},
      {"vertex count 0", "ply\nformat ascii 1.0\nelement vertex 0\n" + kXyz + "end_header\n", "The file contains no points."},
      {"negative vertex count", "ply\nformat ascii 1.0\nelement vertex -5\n" + kXyz + "end_header\n",
       "The file contains no points."},
      {"unreadable vertex count", "ply\nformat ascii 1.0\nelement vertex 99999999999999999999\n" + kXyz + "end_header\n",
       "The file contains no points."},
      {"no properties", "ply\nformat ascii 1.0\nelement vertex 1\nend_header\n1 2 3\n", "The file contains no points."},
      {"no z", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nend_header\n1 2\n",
       "The file has no x, y, z coordinates."},
      {"one point", "ply\nformat ascii 1.0\nelement vertex 1\n" + kXyz + "end_header\n1 2 3\n", "The point cloud has no extent."},
      {"infinite extent", "ply\nformat ascii 1.0\nelement vertex 2\nproperty double x\nproperty double y\nproperty double z\n"
                          "end_header\n-1e308 0 0\n1e308 0 0\n",
       "The point cloud has no extent."},
      {"own picture too wide", "ply\nformat ascii 1.0\ncomment quarnex_width 65536\ncomment quarnex_height 10\n"
                               "comment quarnex_layers 2\nelement vertex 1\n" + kXyz + "end_header\n1 2 0\n",
       "The image size of the point cloud is out of range."},
      {"ascii line too short", "ply\nformat ascii 1.0\nelement vertex 2\n" + kXyz + "end_header\n0 0 0\n1 1\n",
       "The point data could not be read."},
      {"own file, every point outside", "ply\nformat ascii 1.0\ncomment quarnex_width 10\ncomment quarnex_height 10\n"
                                        "comment quarnex_layers 2\nelement vertex 2\n" + kXyz + "end_header\n-5 0 0\n0 11 0\n",
       "The point data could not be read."},
      {"own file, no data", "ply\nformat binary_little_endian 1.0\ncomment quarnex_width 10\ncomment quarnex_height 10\n"
                            "comment quarnex_layers 2\nelement vertex 2\n" + kXyz + "end_header\n",
       "The point data could not be read."},
  };
  // Each case starts from a cloud with distinctive values, so a partial overwrite on failure would
  // be caught.
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.what);
    HoloCloud cloud;
    cloud.reset(7, 5, 3, 2);
    cloud.add(1, 2, 48, 10, 20, 30);
    const PlyLoadResult r = load(cloud, c.file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text, c.text);
    // A failed read leaves the cloud as it was.
    EXPECT_EQ(cloud.width, 7);
    EXPECT_EQ(cloud.layers, 3);
    EXPECT_EQ(cloud.stride, 2);
    ASSERT_EQ(cloud.count, 1);
    EXPECT_EQ(cloud.depth[0], 48);
  }
}

TEST(PlyReader, HeaderDetails) {
  HoloCloud cloud;
  // 201 further lines including end_header are still read; keywords in any case; an element
  // after the vertex element ends it (its properties, lists too, are ignored).
  std::string file = "ply\n" + lines(190, "comment filler\n") +
                     "FORMAT ASCII 1.0\nElement Vertex 2\n" + kXyz + "\n" +
                     "element face 1\nproperty list uchar int vertex_indices\nobj_info whatever\n"
                     "comment quarnex_stride x\nend_header\n0 0 0\n4 2 -1\n";
  // 11 is the length of "end_header\n", so headerPart ends right after it.
  const std::string headerPart = file.substr(0, file.find("end_header\n") + 11);
  ASSERT_EQ(std::count(headerPart.begin(), headerPart.end(), '\n'), 202);  // "ply" and 201 more
  PlyLoadResult r = load(cloud, file);
  ASSERT_TRUE(r.ok) << r.text;
  // An unreadable stride does not refuse the file; it falls back to 1.
  EXPECT_EQ(cloud.stride, 1);  // unreadable stride
  // Offset 4 is just after "ply\n"; one more line makes 202 further lines, one over the limit.
  file.insert(4, "comment one more\n");
  EXPECT_EQ(load(cloud, file).text, "The PLY header is incomplete.");
}

TEST(PlyReader, ShortFilesAndHostileCounts) {
  // A count in the billions over a file of a few bytes: read what is there, say it was short,
  // size nothing by the count.
  std::string header = "ply\nformat binary_little_endian 1.0\ncomment quarnex_width 20\ncomment quarnex_height 20\n"
                       "comment quarnex_layers 3\nelement vertex 3000000000\n" + kXyz + "end_header\n";
  std::vector<std::uint8_t> b = bytesOf(header);
  // x = i mod 20 and y = i / 50 (0..17) fit the 20 x 20 picture; z = -1 is 16 sixteenths, within
  // three layers.
  for (int i = 0; i < 900; ++i) {
    appendFloat(b, static_cast<float>(i % 20));
    appendFloat(b, static_cast<float>(i / 50));
    appendFloat(b, -1);
  }
  // Five bytes are less than one 12-byte record, so they are dropped, not read as a point.
  b.insert(b.end(), {1, 2, 3, 4, 5});  // a partial record
  HoloCloud cloud;
  PlyLoadResult r = load(cloud, b);
  ASSERT_TRUE(r.ok) << r.text;
  EXPECT_EQ(r.text, "900 points loaded. (The file was shorter than announced.)");
  // Storage grows only with points actually read; reserving for the announced three billion would
  // break this bound.
  EXPECT_LE(cloud.capacity(), 900u);

  // The same announcing 1000 in ASCII, holding 900.
  std::string ascii = "ply\nformat ascii 1.0\nelement vertex 1000\n" + kXyz + "end_header\n";
  for (int i = 0; i < 900; ++i) ascii += std::to_string(i % 30) + " " + std::to_string(i / 30) + " 0\n";
  r = load(cloud, ascii);
  EXPECT_EQ(r.text, "900 points loaded. (The file was shorter than announced.)");

  // The largest count there is, with one long line of a hundred thousand digits and blanks.
  ascii = "ply\nformat ascii 1.0\nelement vertex 9223372036854775807\n" + kXyz + "end_header\n0 0 0 " +
          std::string(100000, '7') + lines(10000, " 1") + "\n5 5 5\n";
  r = load(cloud, ascii);
  EXPECT_EQ(r.text, "2 points loaded. (The file was shorter than announced.)");
}

TEST(PlyReader, PointLimitIsKeptWithoutGrowingFurther) {
  // 12,000,005 points of three bytes each: the first 12,000,000 are kept, the arrays never hold
  // more than that.
  const int n = HoloCloud::kMaxPoints + 5;
  const std::string header =
      "ply\nformat binary_little_endian 1.0\ncomment quarnex_width 256\ncomment quarnex_height 256\n"
      "comment quarnex_layers 2\nelement vertex " + std::to_string(n) +
      "\nproperty uchar x\nproperty uchar y\nproperty uchar z\nend_header\n";
  std::vector<std::uint8_t> b = bytesOf(header);
  // Zero fill makes every record (0, 0, 0) as three uchar values, about 36 MB of data.
  b.resize(header.size() + 3 * std::size_t(n), 0);
  HoloCloud cloud;
  const PlyLoadResult r = load(cloud, b);
  ASSERT_TRUE(r.ok) << r.text;
  EXPECT_EQ(r.text, "12000000 points loaded. (Point limit reached, the rest was dropped.)");
  EXPECT_EQ(cloud.count, HoloCloud::kMaxPoints);
  EXPECT_TRUE(cloud.truncated);
  // Capacity equals the limit exactly: the arrays do not grow past it even though five more
  // records follow.
  EXPECT_EQ(cloud.capacity(), std::size_t(HoloCloud::kMaxPoints));
  EXPECT_EQ(cloud.colour.size(), 3 * std::size_t(HoloCloud::kMaxPoints));
  // With no colour properties, the first kept point gets the default grey 200.
  EXPECT_EQ(cloud.colour[0], 200);
}

TEST(PlyReader, FileErrorsNameTheFile) {
  const fs::path dir = qxtest::scratchDir("viewer3d/ply_errors");
  HoloCloud cloud;
  const std::string missing = (dir / "missing.ply").string();
  PlyLoadResult r = loadCloudPly(cloud, missing);
  EXPECT_FALSE(r.ok);
  // The message is "Cannot open", the path, then the system's reason after a colon.
  EXPECT_EQ(r.text, "Cannot open " + missing + ": No such file or directory");
  // Opening a folder also fails; only the path is checked, since the reason given can vary.
  r = loadCloudPly(cloud, dir.string());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.text.find(dir.string()), std::string::npos) << r.text;
}

// A Python interpreter on PATH that has Open3D, if any: every python3 on PATH is tried, since
// Debian's python3-open3d lives in the system interpreter, which an earlier python3 on PATH (a
// pyenv shim) may hide.
std::string pythonWithOpen3d() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  // start <= size lets an empty entry after a trailing colon be visited too.
  std::size_t start = 0;
  while (start <= dirs.size()) {
    // For the last entry find returns npos, which min clamps to the string's end.
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path python = fs::path(dirs.substr(start, end - start)) / "python3";
    start = end + 1;
    std::error_code ec;
    // An empty PATH entry gives a bare "python3" with no parent, which is skipped rather than
    // looked up in the working folder. The error_code form of exists does not throw on folders it
    // cannot read.
    if (python.parent_path().empty() || !fs::exists(python, ec)) continue;
    // The first interpreter that can import open3d is used; a failed import moves on to the next
    // entry.
    if (qxtest::runTool(python.string(), {"-c", "import open3d"}).exitCode == 0) return python.string();
  }
  return {};
}

TEST(PlyInterop, Open3dReadsOurPointsAndColours) {
  const std::string python = pythonWithOpen3d();
  if (python.empty()) GTEST_SKIP() << "python3 with open3d (Debian package python3-open3d) not installed";
  const fs::path path = qxtest::scratchDir("viewer3d/ply_open3d") / "cloud.ply";
  const HoloCloud cloud = tinyCloud();
  // Edge 0, so all three points of tinyCloud reach the file.
  ASSERT_TRUE(saveCloudPly(&cloud, path.string(), 0).ok);
  // Open3D holds colours as fractions 0..1; multiplying by 255 and rounding gives back the stored
  // bytes. %g prints whole numbers without a decimal point, as the expected text needs.
  const char* script =
      "import sys, open3d as o3d, numpy as np\n"
      "pc = o3d.io.read_point_cloud(sys.argv[1], format='ply')\n"
      "p = np.asarray(pc.points); c = np.asarray(pc.colors)\n"
      "print(len(p), pc.has_colors())\n"
      "for a, b in zip(p, c): print('%g %g %g %d %d %d' % (a[0], a[1], a[2], *[round(v * 255) for v in b]))\n";
  const qxtest::ToolRun run = qxtest::runTool(python, {"-c", script, path.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // find, not equality, so any extra lines the library prints around the result do not fail the
  // test.
  EXPECT_NE(run.output.find("3 True\n"
                            "0 2 0 1 2 3\n"
                            "3 0 -1.5 250 251 252\n"
                            "1 1 -1 9 8 7\n"),
            std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace qx
