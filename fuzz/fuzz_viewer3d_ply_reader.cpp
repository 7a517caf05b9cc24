// Fuzz target: the PLY point-cloud reader on arbitrary bytes, and the writer on what it accepts.
//
// Beyond "no crash, no read past the buffer, no unbounded allocation" it checks that a failed read
// leaves the cloud as it was, that an accepted cloud is well formed (every point inside its
// picture, at most the point limit), and that writing it and reading the file back gives the same
// cloud again, point for point.
#include <algorithm>
#include <cstring>
#include <vector>

#include "FuzzBodies.h"
#include "viewer3d/PointCloudFile.h"

namespace {

bool samePoints(const qx::HoloCloud& a, const qx::HoloCloud& b) {
  if (a.width != b.width || a.height != b.height || a.layers != b.layers || a.stride != b.stride || a.count != b.count)
    return false;
  const std::size_t n = static_cast<std::size_t>(a.count);
  return std::equal(a.x.begin(), a.x.begin() + n, b.x.begin()) && std::equal(a.y.begin(), a.y.begin() + n, b.y.begin()) &&
         std::equal(a.depth.begin(), a.depth.begin() + n, b.depth.begin()) &&
         std::equal(a.colour.begin(), a.colour.begin() + 3 * n, b.colour.begin());
}

}  // namespace

const char* qxfuzz::readPlyBytes(const std::uint8_t* data, std::size_t size) {
  // One point, set by hand: add() would give the arrays room for 65,536 points, a large
  // allocation on every input that slows the fuzzer down.
  qx::HoloCloud cloud;
  cloud.reset(7, 5, 3, 2);
  cloud.x = {1};
  cloud.y = {2};
  cloud.depth = {48};
  cloud.colour = {10, 20, 30};
  cloud.count = 1;
  const qx::HoloCloud before = cloud;
  const qx::PlyLoadResult loaded = qx::loadCloudPlyBytes(cloud, data, size);
  if (loaded.text.empty()) return "the reader gave no text";
  if (!loaded.ok) return samePoints(cloud, before) ? nullptr : "a failed read changed the cloud";

  if (cloud.width < 2 || cloud.width > 65535 || cloud.height < 2 || cloud.height > 65535) return "picture size out of range";
  if (cloud.count < 1 || cloud.count > qx::HoloCloud::kMaxPoints) return "point count out of range";
  if (cloud.x.size() < std::size_t(cloud.count) || cloud.colour.size() < 3 * std::size_t(cloud.count))
    return "the arrays are shorter than the count";
  if (cloud.x.size() > std::size_t(qx::HoloCloud::kMaxPoints)) return "the arrays grew beyond the point limit";
  for (int i = 0; i < cloud.count; ++i)
    if (cloud.x[i] >= cloud.width || cloud.y[i] >= cloud.height) return "a point lies outside the picture";

  std::vector<std::uint8_t> bytes;
  const qx::PlySaveResult saved = qx::cloudPlyBytes(&cloud, 0, bytes);
  if (!saved.ok || saved.pointsWritten != cloud.count) return "a loaded cloud could not be written whole";
  qx::HoloCloud again;
  const qx::PlyLoadResult reread = qx::loadCloudPlyBytes(again, bytes.data(), bytes.size());
  if (!reread.ok) return "a written cloud could not be read back";
  if (!samePoints(again, cloud)) return "a write/read cycle changed the cloud";
  return nullptr;
}

QX_FUZZ_ENTRY(qxfuzz::readPlyBytes)
