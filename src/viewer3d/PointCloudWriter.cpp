// Writing PLY point clouds: the header with the cloud's frame in comments, then 15-byte records.
#include "viewer3d/PointCloudFile.h"

#include <cstring>
#include <functional>
#include <stdexcept>

#include "imaging/codecs/AtomicFile.h"
#include "viewer3d/CloudView.h"

namespace qx {

namespace {

// Each flush hands the sink 4096 records at once, so the sink is called about once per 4096
// visible points rather than once per point, plus once for the header and once for any remainder.
constexpr int kRecordsPerBlock = 4096;  // records written at a time

// Stores the float's bit pattern lowest byte first, so the output is little-endian as the header
// declares whatever the host's byte order; memcpy reads the bits without breaking aliasing rules.
void putFloat(std::uint8_t* p, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

using ByteSink = std::function<void(const std::uint8_t* data, std::size_t size)>;

// Counts the points inside the border; the texts of a cloud with nothing to save.
PlySaveResult countVisible(const HoloCloud* cloud, double edgePercent, CloudBorder& border) {
  PlySaveResult result;
  if (!cloud || cloud->count <= 0) {
    result.error = "There are no points to save.";
    return result;
  }
  // `border` is an out-parameter: the writer filters with this same border, so the vertex count
  // put in the header equals the number of records written.
  border = cloudBorder(cloud->width, cloud->height, edgePercent);
  int n = 0;
  for (int i = 0; i < cloud->count; ++i)
    if (border.inside(cloud->x[i], cloud->y[i])) ++n;
  if (n == 0) {
    result.error = "There are no visible points to save (check Edge %).";
    return result;
  }
  result.ok = true;
  result.pointsWritten = n;
  return result;
}

// `points` becomes the "element vertex" count, which tells a reader how many records follow
// end_header, so it must match the records the writer emits.
std::string headerText(const HoloCloud& cloud, int points) {
  std::string h;
  h += "ply\n";
  h += "format binary_little_endian 1.0\n";
  h += "comment QUARNEX point cloud: x, y in pixels (y upwards), z in image layers (first image = 0, deeper = negative)\n";
  h += "comment quarnex_width " + std::to_string(cloud.width) + "\n";
  h += "comment quarnex_height " + std::to_string(cloud.height) + "\n";
  h += "comment quarnex_layers " + std::to_string(cloud.layers) + "\n";
  h += "comment quarnex_stride " + std::to_string(cloud.stride) + "\n";
  h += "element vertex " + std::to_string(points) + "\n";
  h += "property float x\nproperty float y\nproperty float z\n";
  h += "property uchar red\nproperty uchar green\nproperty uchar blue\n";
  h += "end_header\n";
  return h;
}

// The header, then one record per visible point in cloud order, buffered 4096 records at a time.
void writePly(const HoloCloud& cloud, int points, const CloudBorder& border, const ByteSink& sink) {
  const std::string header = headerText(cloud, points);
  sink(reinterpret_cast<const std::uint8_t*>(header.data()), header.size());
  std::vector<std::uint8_t> block(std::size_t(kRecordsPerBlock) * sizeof(PlyVertex));
  std::size_t used = 0;
  for (int i = 0; i < cloud.count; ++i) {
    const int x = cloud.x[i], y = cloud.y[i];
    if (!border.inside(x, y)) continue;
    std::uint8_t* p = block.data() + used;
    putFloat(p, static_cast<float>(x));
    // Flips y so it grows upwards: with height 100, row 0 becomes 99 and row 99 becomes 0.
    putFloat(p + 4, static_cast<float>(cloud.height - y - 1));
    // Example: depth 32 gives z = -2.
    putFloat(p + 8, static_cast<float>(0.0 - cloud.depth[i] / 16.0));  // +0 for the first image, not -0
    // The colour array holds three bytes per point in cloud order; they go into bytes 12..14,
    // after the three floats.
    p[12] = cloud.colour[3 * std::size_t(i)];
    p[13] = cloud.colour[3 * std::size_t(i) + 1];
    p[14] = cloud.colour[3 * std::size_t(i) + 2];
    used += sizeof(PlyVertex);
    if (used == block.size()) {
      sink(block.data(), used);
      used = 0;
    }
  }
  // Flushes the partly filled last block; when the records fill whole blocks it is already empty
  // and no empty write is made.
  if (used > 0) sink(block.data(), used);
}

}  // namespace

// `bytes` is cleared only after the count succeeds, so a failed call leaves the caller's buffer as
// it was; on success it holds the whole file image.
PlySaveResult cloudPlyBytes(const HoloCloud* cloud, double edgePercent, std::vector<std::uint8_t>& bytes) {
  CloudBorder border;
  PlySaveResult result = countVisible(cloud, edgePercent, border);
  if (!result.ok) return result;
  bytes.clear();
  writePly(*cloud, result.pointsWritten, border,
           [&](const std::uint8_t* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); });
  return result;
}

PlySaveResult saveCloudPly(const HoloCloud* cloud, const std::string& path, double edgePercent) {
  CloudBorder border;
  PlySaveResult result = countVisible(cloud, edgePercent, border);
  if (!result.ok) return result;
  try {
    // Any exception from opening, writing or committing lands in the catch below; commit comes
    // last, after every record went through the sink.
    AtomicFile out(path);
    writePly(*cloud, result.pointsWritten, border, [&](const std::uint8_t* data, std::size_t size) { out.write(data, size); });
    out.commit();
  } catch (const std::exception& e) {
    // A failed write reports no points and the path-prefixed message, even though the count had
    // succeeded.
    result.ok = false;
    result.pointsWritten = 0;
    result.error = path + ": " + e.what();
  }
  return result;
}

}  // namespace qx
