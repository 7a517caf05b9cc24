// PLY point-cloud files: a hologram point cloud written as binary little-endian PLY for other
// programs, and PLY files (ours or any other tool's, ASCII or binary little-endian) read back into
// a cloud. Coordinates in our files: x, y in pixels (y upwards), z in image layers (first image = 0,
// deeper = negative); comments carry the cloud's picture size, layers and sampling stride.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "views3d/HoloCloud.h"

namespace qx {

// The property types a "property" line may name.
enum class PlyType { I8, U8, I16, U16, I32, U32, F32, F64 };

// One vertex property of a file being read.
struct PlyProperty {
  std::string name;  // lower case
  PlyType type = PlyType::F32;
  int size = 4;  // bytes
};

// The record written per point: x, y, z as 32-bit floats, then red, green, blue; 15 bytes, no
// padding, little-endian in the file.
#pragma pack(push, 1)
struct PlyVertex {
  float x, y, z;
  std::uint8_t r, g, b;
};
#pragma pack(pop)
static_assert(sizeof(PlyVertex) == 15);

struct PlySaveResult {
  bool ok = false;
  int pointsWritten = 0;
  std::string error;  // empty on success
};

struct PlyLoadResult {
  bool ok = false;
  // On success "N points loaded." with the notes about a short file and the point limit; on
  // failure the reason.
  std::string text;
};

// Writes the points of `cloud` that lie inside the border of `edgePercent` (per side) to `path`,
// replacing the file. The file appears complete or not at all. `cloud` may be null (nothing to save).
PlySaveResult saveCloudPly(const HoloCloud* cloud, const std::string& path, double edgePercent);

// The bytes saveCloudPly writes (header and records); fails as it does, without touching a file.
PlySaveResult cloudPlyBytes(const HoloCloud* cloud, double edgePercent, std::vector<std::uint8_t>& bytes);

// Reads the PLY file `path` into `cloud`: on success the cloud's whole content is replaced, on
// failure it is left as it was.
PlyLoadResult loadCloudPly(HoloCloud& cloud, const std::string& path);

// The same on a file's bytes in memory (for tests and the fuzz target).
PlyLoadResult loadCloudPlyBytes(HoloCloud& cloud, const std::uint8_t* data, std::size_t size);

// The type a "property" line names ("uchar", "float32" ..., any case); false for an unknown name.
bool plyTypeFromName(const std::string& name, PlyType& type, int& size);

}  // namespace qx
