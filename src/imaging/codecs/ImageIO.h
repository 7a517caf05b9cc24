// Reading and writing picture files: every supported format becomes / comes from a 24-bit Picture.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "imaging/Picture.h"

namespace qx {

enum class ImageFormat { Unknown, Bmp, Jpeg, Png, Gif, Tiff, Raw };

// Raised for any file that cannot be read or written; what() names the file and the reason in
// words a user understands, e.g. "pcb_003.jpg: the JPEG data is truncated".
class ImageError : public std::runtime_error {
 public:
  ImageError(const std::string& path, const std::string& reason);
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

struct DecodeLimits {
  // Pictures whose 24-bit buffer would exceed this many bytes are refused before decoding.
  std::uint64_t maxPictureBytes = 2ull << 30;  // 2 GiB (about 700 megapixels)
};

// The format by the file name's extension, case-insensitive (.jpg .jpeg .jps .bmp .png .gif
// .tif .tiff .dng .cr2 .nef). Which names the program accepts at all is decided by loadimage.
ImageFormat formatFromExtension(const std::string& path);

// Decodes a whole file into a 24-bit picture. The decoder is chosen by the file's content
// (signature), falling back to the extension for camera raw files. Throws ImageError.
Picture readImage(const std::string& path, const DecodeLimits& limits = {});

struct EncodeOptions {
  int jpegQuality = 90;    // baseline, accurate DCT, optimised Huffman tables
  int pngCompression = 2;  // zlib level
};

// Writes the picture in the given format. The bytes go to a temporary file in the same folder
// that is renamed into place, so a failure never leaves a half-written file. A GIF is passed
// through the GIF block cleaner afterwards. Throws ImageError.
void writeImage(const Picture& picture, const std::string& path, ImageFormat format,
                const EncodeOptions& options = {});

}  // namespace qx
