// Reading PLY point clouds of any tool. Every file is treated as hostile: header lines and their
// number are capped, counts are loop bounds and never allocation sizes, and the cloud is sized once
// for what the rest of the file can hold, at most the point limit.
#include "viewer3d/PointCloudFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/FileNames.h"

namespace qx {

namespace {

// Caps a binary read at 4096 records per block, so the buffer size never follows the announced
// vertex count.
constexpr int kRecordsPerBlock = 4096;  // binary records read at a time

// A random-access byte source (a file or memory) and a buffered cursor over it.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The whole source's length; the reader uses it to bound how many records the data can hold.
  virtual std::uint64_t size() const = 0;
  // Up to `n` bytes from `offset`; fewer only at the end. Throws std::runtime_error on a read error.
  virtual std::size_t readAt(std::uint64_t offset, std::uint8_t* dst, std::size_t n) = 0;
};

// Does not own the bytes; the caller's buffer must outlive the source.
class MemorySource final : public ByteSource {
 public:
  MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t size() const override { return size_; }
  std::size_t readAt(std::uint64_t offset, std::uint8_t* dst, std::size_t n) override {
    // An offset at or past the end returns 0, which the Cursor treats as the end of data.
    if (offset >= size_) return 0;
    const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, size_ - offset));
    if (k > 0) std::memcpy(dst, data_ + offset, k);
    return k;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

class FileSource final : public ByteSource {
 public:
  explicit FileSource(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "rb");  // opened for reading; others may read it too
    if (!file_) throw std::runtime_error("Cannot open " + path + ": " + std::strerror(errno));
    // fstat runs on the opened handle, so the size and the regular-file test describe the same
    // file that is read.
    struct stat st {};
    if (::fstat(::fileno(file_), &st) != 0) {
      // errno is saved first because fclose may overwrite it.
      const int err = errno;
      std::fclose(file_);
      throw std::runtime_error("Cannot read " + path + ": " + std::strerror(err));
    }
    // Only a regular file has a size that bounds what reading it can return.
    if (!S_ISREG(st.st_mode)) {
      std::fclose(file_);
      throw std::runtime_error("Cannot read " + path + ": not a regular file");
    }
    // The size is taken once here; if the file later changes, reads still stop at the first short
    // read.
    size_ = static_cast<std::uint64_t>(st.st_size);
  }
  ~FileSource() override { std::fclose(file_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::uint64_t size() const override { return size_; }
  std::size_t readAt(std::uint64_t offset, std::uint8_t* dst, std::size_t n) override {
    // Every read seeks first, so a Cursor seek takes effect no matter where the stream position
    // is.
    if (::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0)
      throw std::runtime_error("Cannot read " + path_ + ": " + std::strerror(errno));
    const std::size_t k = std::fread(dst, 1, n, file_);
    // A short read with no error flag means end of file and is returned as fewer bytes.
    if (k < n && std::ferror(file_)) throw std::runtime_error("Cannot read " + path_ + ": " + std::strerror(errno));
    return k;
  }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  std::uint64_t size_ = 0;
};

// Buffers sequential reads over a ByteSource in a 64 KiB window; tell gives the absolute offset of
// the next byte.
class Cursor {
 public:
  explicit Cursor(ByteSource& source) : source_(source), buffer_(64 * 1024) {}

  // The next byte, or -1 at the end.
  int get() {
    if (at_ == filled_ && !refill()) return -1;
    return buffer_[at_++];
  }
  // Up to `n` bytes; fewer only at the end.
  std::size_t read(std::uint8_t* dst, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
      if (at_ == filled_ && !refill()) break;
      const std::size_t k = std::min(n - done, filled_ - at_);
      std::memcpy(dst + done, buffer_.data() + at_, k);
      at_ += k;
      done += k;
    }
    return done;
  }
  std::uint64_t tell() const { return start_ + at_; }
  // Drops the buffered window; the next get or read refills starting at `offset`.
  void seek(std::uint64_t offset) {
    start_ = offset;
    at_ = filled_ = 0;
  }
  std::uint64_t size() const { return source_.size(); }

 private:
  bool refill() {
    // Must advance start_ by the old filled_ before readAt overwrites it, or the window would
    // reread the same bytes.
    start_ += filled_;
    at_ = 0;
    filled_ = source_.readAt(start_, buffer_.data(), buffer_.size());
    return filled_ > 0;
  }

  ByteSource& source_;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t start_ = 0;  // file offset of buffer_[0]
  std::size_t at_ = 0, filled_ = 0;
};

constexpr std::size_t kMaxHeaderLine = 400;
// Counts only the lines after "ply", so header reading stops after 201 lines of at most 401
// characters.
constexpr int kMaxFurtherHeaderLines = 201;

// One header line: the bytes up to a line feed, carriage returns dropped. False when the file
// ends first or the line grows beyond 400 characters.
bool readHeaderLine(Cursor& in, std::string& line) {
  line.clear();
  for (;;) {
    const int c = in.get();
    if (c < 0) return false;
    if (c == '\n') return true;
    // Carriage returns are dropped wherever they appear, not only at the line end.
    if (c == '\r') continue;
    line.push_back(static_cast<char>(c));
    // Checked after the append, so the 401st character fails the line.
    if (line.size() > kMaxHeaderLine) return false;
  }
}

// Every control character and NUL counts as blank, not only space and tab.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string trimmed(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && isBlank(s[a])) ++a;
  while (b > a && isBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// Inner splitting is on space and tab only; other control characters stay inside words, and only
// the ends are trimmed of them.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  const std::string t = trimmed(line);
  while (i < t.size()) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < t.size() && t[j] != ' ' && t[j] != '\t') ++j;
    if (j > i) out.push_back(t.substr(i, j - i));
    i = j;
  }
  return out;
}

template <typename Int>
std::optional<Int> parseInteger(const std::string& word) {
  const char* first = word.data();
  const char* last = first + word.size();
  // from_chars rejects a leading '+', so it is skipped here; "+" alone then fails through first ==
  // last.
  if (first != last && *first == '+') ++first;
  Int value{};
  const auto [end, ec] = std::from_chars(first, last, value);
  // The whole word must be consumed: "12abc" and an out-of-range value both give nullopt.
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

// A number as written in the "en-US" format ("." as the decimal point); nullopt when the word is
// not one.
std::optional<double> parseNumber(const char* first, const char* last) {
  if (first != last && *first == '+') ++first;
  // Requiring a digit or '.' first keeps from_chars from accepting words such as "inf" or "nan";
  // "-.5" still reads as -0.5.
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  if (digits == last || !((*digits >= '0' && *digits <= '9') || *digits == '.')) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

enum class Encoding { None, Ascii, BinaryLittleEndian };

// width, height and layers stay 0 unless the quarnex comments set them; stride stays 1.
struct Header {
  Encoding encoding = Encoding::None;
  bool hasVertex = false;
  std::int64_t vertexCount = 0;
  std::vector<PlyProperty> properties;
  int width = 0, height = 0, layers = 0, stride = 1;
  std::uint64_t dataStart = 0;
};

// Fills `header`; returns an empty text on success, else the reason.
std::string readHeader(Cursor& in, Header& header) {
  std::string line;
  // The first line must be exactly "ply" once trimmed.
  if (!readHeaderLine(in, line) || trimmed(line) != "ply") return "This is not a PLY file.";
  bool inVertex = false;
  for (int n = 0; n < kMaxFurtherHeaderLines; ++n) {
    if (!readHeaderLine(in, line)) break;
    const std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    const std::string key = toLowerAscii(w[0]);
    if (key == "format") {
      if (w.size() < 2) return "The PLY header has no format.";
      const std::string format = toLowerAscii(w[1]);
      if (format == "ascii")
        header.encoding = Encoding::Ascii;
      else if (format == "binary_little_endian")
        header.encoding = Encoding::BinaryLittleEndian;
      else
        return "Format \"" + w[1] + "\" is not supported (use binary_little_endian or ascii).";
    } else if (key == "comment") {
      if (w.size() < 3) continue;
      const std::string what = toLowerAscii(w[1]);
      // A value that is not an integer gives 0, or 1 for the stride, as if the comment were
      // absent.
      const std::optional<int> v = parseInteger<int>(w[2]);
      if (what == "quarnex_width")
        header.width = v.value_or(0);
      else if (what == "quarnex_height")
        header.height = v.value_or(0);
      else if (what == "quarnex_layers")
        header.layers = v.value_or(0);
      else if (what == "quarnex_stride")
        header.stride = v.value_or(1);
    } else if (key == "element") {
      if (w.size() >= 3 && toLowerAscii(w[1]) == "vertex") {
        inVertex = true;
        header.hasVertex = true;
        header.vertexCount = parseInteger<std::int64_t>(w[2]).value_or(0);
      } else if (inVertex) {
        inVertex = false;
      } else if (!header.hasVertex) {
        return "The vertex element must come first.";
      }
    } else if (key == "property") {
      if (!inVertex) continue;
      if (w.size() < 3 || toLowerAscii(w[1]) == "list") return "Vertex properties of this form are not supported.";
      PlyProperty p;
      if (!plyTypeFromName(w[1], p.type, p.size)) return "Unknown property type \"" + w[1] + "\".";
      p.name = toLowerAscii(w[2]);
      header.properties.push_back(std::move(p));
    } else if (key == "end_header") {
      // A count below 1 announces no points as well as 0 does.
      if (header.encoding == Encoding::None || !header.hasVertex || header.vertexCount <= 0 ||
          header.properties.empty())
        return "The file contains no points.";
      // The cursor now stands just past end_header's line feed, where the vertex data begins.
      header.dataStart = in.tell();
      return {};
    }
  }
  // Reached when the header runs past 201 further lines, the file ends, or a line is too long.
  return "The PLY header is incomplete.";
}

double decode(const std::uint8_t* p, PlyType type) {
  // Assembles the bytes least significant first, so decoding does not depend on the machine's byte
  // order.
  auto le = [p](int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
  };
  switch (type) {
    // Each integer is cast to its own width, so the sign comes from the stored bits.
    case PlyType::I8: return static_cast<std::int8_t>(p[0]);
    case PlyType::U8: return p[0];
    case PlyType::I16: return static_cast<std::int16_t>(le(2));
    case PlyType::U16: return static_cast<std::uint16_t>(le(2));
    case PlyType::I32: return static_cast<std::int32_t>(le(4));
    case PlyType::U32: return static_cast<std::uint32_t>(le(4));
    case PlyType::F32: {
      const std::uint32_t bits = static_cast<std::uint32_t>(le(4));
      float f;
      // memcpy reinterprets the assembled bits as a float.
      std::memcpy(&f, &bits, 4);
      return f;
    }
    case PlyType::F64: {
      const std::uint64_t bits = le(8);
      double d;
      std::memcpy(&d, &bits, 8);
      return d;
    }
  }
  // Reached only by a value outside the enum.
  return 0;
}

// Receives one vertex: a value per property, in header order.
using VertexProc = std::function<void(const double* values)>;

// Only the ASCII reader sets failed; a binary read simply stops at a short read.
struct DataOutcome {
  bool failed = false;
  std::int64_t vertices = 0;  // vertices read
};

constexpr std::size_t kMaxWord = 1024;  // a longer word is not taken as a number

DataOutcome readAsciiVertices(Cursor& in, const Header& header, const VertexProc& proc) {
  DataOutcome out;
  const std::size_t n = header.properties.size();
  std::vector<double> values(n);
  std::string word;
  bool wordTooLong = false;
  std::size_t count = 0;  // words of the current line
  // Stores the finished word at position count while it is within the properties; surplus words
  // are counted but ignored.
  auto endWord = [&] {
    if (word.empty() && !wordTooLong) return;
    if (count < n) {
      const std::optional<double> v = wordTooLong ? std::nullopt : parseNumber(word.data(), word.data() + word.size());
      values[count] = v.value_or(0.0);  // a word that is not a number counts as 0
    }
    ++count;
    word.clear();
    wordTooLong = false;
  };
  // Stops after the announced count, so anything after the last vertex is never read.
  while (out.vertices < header.vertexCount) {
    const int c = in.get();
    if (c < 0 || c == '\n') {
      endWord();
      // Lines without words are skipped and not counted as vertices.
      if (count > 0) {
        // A line with fewer words than properties fails the whole read; extra words are allowed.
        if (count < n) {
          out.failed = true;
          return out;
        }
        proc(values.data());
        ++out.vertices;
      }
      count = 0;
      // Data ending without a line feed still delivers its last line before the loop ends.
      if (c < 0) break;
    } else if (c <= ' ') {
      endWord();
    } else if (word.size() < kMaxWord) {
      word.push_back(static_cast<char>(c));
    } else {
      // Characters past 1024 are dropped and the word then counts as 0.
      wordTooLong = true;
    }
  }
  return out;
}

// Never 0 after a successful header, which requires at least one property of 1 to 8 bytes.
std::size_t recordSize(const Header& header) {
  std::size_t s = 0;
  for (const PlyProperty& p : header.properties) s += static_cast<std::size_t>(p.size);
  return s;
}

// How many records the rest of the file can hold, at most the announced count.
std::int64_t binaryRecordsInFile(const Cursor& in, const Header& header) {
  const std::uint64_t rest = in.size() > header.dataStart ? in.size() - header.dataStart : 0;
  // Example: 1000 bytes of data with 15-byte records hold 66 whole records.
  const std::uint64_t fit = rest / recordSize(header);
  return static_cast<std::int64_t>(std::min<std::uint64_t>(fit, static_cast<std::uint64_t>(header.vertexCount)));
}

DataOutcome readBinaryVertices(Cursor& in, const Header& header, const VertexProc& proc) {
  DataOutcome out;
  const std::size_t size = recordSize(header);
  const std::int64_t available = binaryRecordsInFile(in, header);
  // At least 1 keeps the block non-empty when no whole record fits; at most 4096 bounds the
  // allocation.
  const std::size_t perBlock = static_cast<std::size_t>(std::min<std::int64_t>(kRecordsPerBlock, std::max<std::int64_t>(available, 1)));
  std::vector<std::uint8_t> block(perBlock * size);
  std::vector<double> values(header.properties.size());
  while (out.vertices < header.vertexCount) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(perBlock, header.vertexCount - out.vertices));
    // Dividing by the record size drops a trailing partial record.
    const std::size_t got = in.read(block.data(), want * size) / size;
    for (std::size_t r = 0; r < got; ++r) {
      const std::uint8_t* p = block.data() + r * size;
      for (std::size_t k = 0; k < header.properties.size(); ++k) {
        values[k] = decode(p, header.properties[k].type);
        p += header.properties[k].size;
      }
      proc(values.data());
      ++out.vertices;
    }
    if (got < want) break;  // a short read ends the data
  }
  return out;
}

DataOutcome readVertices(Cursor& in, const Header& header, const VertexProc& proc) {
  // Seeking back to dataStart each time lets loadFrom read the same data twice.
  in.seek(header.dataStart);
  return header.encoding == Encoding::Ascii ? readAsciiVertices(in, header, proc) : readBinaryVertices(in, header, proc);
}

// An upper bound of the vertices the rest of the file can hold (an ASCII vertex takes at least two
// bytes per property), so the cloud is never sized beyond what the file can fill.
std::int64_t verticesInFileAtMost(const Cursor& in, const Header& header) {
  if (header.encoding == Encoding::BinaryLittleEndian) return binaryRecordsInFile(in, header);
  const std::uint64_t rest = in.size() > header.dataStart ? in.size() - header.dataStart : 0;
  // An ASCII value takes at least a digit and a separator, but the last needs no separator, hence
  // rest + 1; three properties in "1 2 3\n1 2 3" (11 bytes) give 12 / 6 = 2.
  const std::uint64_t fit = (rest + 1) / (2 * header.properties.size());
  return static_cast<std::int64_t>(std::min<std::uint64_t>(fit, static_cast<std::uint64_t>(header.vertexCount)));
}

// The index of the last property named one of `names`, or -1.
int roleOf(const Header& header, std::initializer_list<const char*> names) {
  int found = -1;
  for (std::size_t i = 0; i < header.properties.size(); ++i)
    for (const char* n : names)
      if (header.properties[i].name == n) found = static_cast<int>(i);
  return found;
}

// NaN gives 0; other values are rounded and clamped, so 300 gives 255 and -4 gives 0.
std::uint8_t channel(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0));
}

PlyLoadResult loadFrom(HoloCloud& target, ByteSource& source) {
  PlyLoadResult result;
  Cursor in(source);
  Header header;
  if (std::string error = readHeader(in, header); !error.empty()) {
    result.text = error;
    return result;
  }
  const int ix = roleOf(header, {"x"}), iy = roleOf(header, {"y"}), iz = roleOf(header, {"z"});
  const int ir = roleOf(header, {"red", "r", "diffuse_red"});
  const int ig = roleOf(header, {"green", "g", "diffuse_green"});
  const int ib = roleOf(header, {"blue", "b", "diffuse_blue"});
  if (ix < 0 || iy < 0 || iz < 0) {
    result.text = "The file has no x, y, z coordinates.";
    return result;
  }

  // The frame: our own files keep their picture; others are scaled into one from their extent.
  const bool own = header.width >= 2 && header.height >= 2 && header.layers >= 1;
  double width = header.width, height = header.height;
  int layers = header.layers;
  double s = 1, sz = 1, originX = 0, originY = 0, topDepth = 0;
  if (!own) {
    double xmin = std::numeric_limits<double>::infinity(), ymin = xmin, zmin = xmin;
    double xmax = -xmin, ymax = -xmin, zmax = -xmin;
    // This pass only measures the bounds. Since std::min and std::max keep the earlier value
    // against a NaN, NaN coordinates leave the bounds unchanged.
    const DataOutcome first = readVertices(in, header, [&](const double* v) {
      xmin = std::min(xmin, v[ix]), xmax = std::max(xmax, v[ix]);
      ymin = std::min(ymin, v[iy]), ymax = std::max(ymax, v[iy]);
      zmin = std::min(zmin, v[iz]), zmax = std::max(zmax, v[iz]);
    });
    if (first.failed) {
      result.text = "The point data could not be read.";
      return result;
    }
    const double e = std::max(xmax - xmin, ymax - ymin);
    // A single point or all points at one x and y gives e = 0; an infinite coordinate makes e
    // infinite; both are refused.
    if (first.vertices == 0 || !(e > 0) || !std::isfinite(e)) {
      result.text = "The point cloud has no extent.";
      return result;
    }
    // Example: an extent of 50 gives s = 20 and a width of ceil(20 x 50) + 1 = 1001; an extent of
    // 1000 keeps s = 1.
    if (e < 200 || e > 4000) s = 1000 / e;
    width = std::ceil(s * (xmax - xmin)) + 1;
    height = std::ceil(s * (ymax - ymin)) + 1;
    double z = s * (zmax - zmin);
    sz = s;
    // The depth span is capped at 4094 by shrinking z on its own scale, so layers stay at most
    // 4095.
    if (z > 4094) {
      sz = s * 4094 / z;
      z = 4094;
    }
    // layers is ceil(z) + 1 and at least 2, so a flat cloud still gets 2.
    layers = std::isfinite(z) ? std::max(static_cast<int>(std::ceil(z)) + 1, 2) : 2;
    originX = xmin;
    originY = ymin;
    // The highest z becomes depth 0 and lower points get larger depths, as in our files, where
    // deeper is negative.
    topDepth = zmax;
  }
  // Also checks sizes taken from our own comments, and a NaN size fails the test.
  if (!(width >= 2 && width <= 65535 && height >= 2 && height <= 65535)) {
    result.text = "The image size of the point cloud is out of range.";
    return result;
  }

  const int w = static_cast<int>(width), h = static_cast<int>(height);
  HoloCloud cloud;
  cloud.reset(w, h, layers, header.stride);
  // Sized once for what the file can hold (never beyond the point limit), so no growth while reading.
  const std::size_t room = static_cast<std::size_t>(
      std::min<std::int64_t>(verticesInFileAtMost(in, header), HoloCloud::kMaxPoints));
  cloud.x.resize(room);
  cloud.y.resize(room);
  cloud.depth.resize(room);
  cloud.colour.resize(3 * room);

  const DataOutcome data = readVertices(in, header, [&](const double* v) {
    // d is in sixteenths of a layer: in our own files z = -2.5 gives d = 40.
    const double u = s * (v[ix] - originX), vv = s * (v[iy] - originY), d = sz * 16 * (topDepth - v[iz]);
    if (std::isnan(u) || std::isnan(vv) || std::isnan(d)) return;
    // Allows one unit of slack on each side before rounding; the check on the rounded indices
    // decides.
    if (u < -1 || u > w || vv < -1 || vv > h) return;
    const int depth = static_cast<int>(std::nearbyint(std::clamp(d, 0.0, 65535.0)));
    const int column = static_cast<int>(std::nearbyint(u));
    // Flips y: vv = 0 lands on the bottom row h - 1 and vv = h - 1 on row 0.
    const int row = h - (static_cast<int>(std::nearbyint(vv)) + 1);
    if (column < 0 || column > w - 1 || row < 0 || row > h - 1) return;
    // A missing colour property defaults to 200.
    const std::uint8_t r = ir >= 0 ? channel(v[ir]) : 200;
    const std::uint8_t g = ig >= 0 ? channel(v[ig]) : 200;
    const std::uint8_t b = ib >= 0 ? channel(v[ib]) : 200;
    cloud.add(column, row, depth, r, g, b);
  });
  // count is 0 when every vertex fell outside the frame or had a NaN coordinate.
  if (data.failed || cloud.count == 0) {
    result.text = "The point data could not be read.";
    return result;
  }
  result.text = std::to_string(cloud.count) + " points loaded.";
  // A file shorter than announced still loads, with a note.
  if (data.vertices < header.vertexCount) result.text += " (The file was shorter than announced.)";
  if (cloud.truncated) result.text += " (Point limit reached, the rest was dropped.)";
  result.ok = true;
  // The target is replaced only here, after success, so every failure above leaves it as it was.
  target = std::move(cloud);
  return result;
}

}  // namespace

// Each table row pairs a PLY type name with its sized alias; the comparison ignores case.
bool plyTypeFromName(const std::string& name, PlyType& type, int& size) {
  static const struct {
    const char* a;
    const char* b;
    PlyType type;
    int size;
  } kTypes[] = {{"char", "int8", PlyType::I8, 1},     {"uchar", "uint8", PlyType::U8, 1},
                {"short", "int16", PlyType::I16, 2},  {"ushort", "uint16", PlyType::U16, 2},
                {"int", "int32", PlyType::I32, 4},    {"uint", "uint32", PlyType::U32, 4},
                {"float", "float32", PlyType::F32, 4}, {"double", "float64", PlyType::F64, 8}};
  const std::string lower = toLowerAscii(name);
  for (const auto& t : kTypes)
    if (lower == t.a || lower == t.b) {
      type = t.type;
      size = t.size;
      return true;
    }
  return false;
}

PlyLoadResult loadCloudPly(HoloCloud& cloud, const std::string& path) {
  // Opening the file sits inside the try, so open and read errors alike become failure text; the
  // file closes when source goes out of scope.
  try {
    FileSource source(path);
    return loadFrom(cloud, source);
  } catch (const std::exception& e) {
    return PlyLoadResult{false, e.what()};
  }
}

PlyLoadResult loadCloudPlyBytes(HoloCloud& cloud, const std::uint8_t* data, std::size_t size) {
  MemorySource source(data, size);
  // Memory reads never throw, but allocation failures are still turned into a failure result here.
  try {
    return loadFrom(cloud, source);
  } catch (const std::exception& e) {
    return PlyLoadResult{false, e.what()};
  }
}

}  // namespace qx
