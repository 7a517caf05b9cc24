// Reading and writing picture files: every supported format becomes / comes from a 24-bit Picture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "imaging/Picture.h"

namespace qx {

class AtomicFileSet;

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

// The limit every DecodeLimits starts with. Unless set, an eighth of the machine's memory, at
// least 512 MiB: big enough for any real photograph (3 GiB, a gigapixel, on a 24 GiB machine),
// small enough that a stack of such pictures still fits. The programs set it once at start-up,
// before any thread reads pictures, from the user's settings (max_picture_mb).
std::uint64_t defaultMaxPictureBytes();
void setDefaultMaxPictureBytes(std::uint64_t bytes);  // 0: back to the machine's share

struct DecodeLimits {
  // Pictures whose 24-bit buffer, or any working buffer a reader needs for them (16-bit samples,
  // CMYK samples, a TIFF raster), would exceed this many bytes are refused before anything of that
  // size is allocated.
  std::uint64_t maxPictureBytes = defaultMaxPictureBytes();
};

// The format by the file name's extension, case-insensitive (.jpg .jpeg .jps .bmp .png .gif
// .tif .tiff .dng .cr2 .nef). Which names the program accepts at all is decided by loadPicture.
ImageFormat formatFromExtension(const std::string& path);

// The format by the first bytes of the content (BMP, JPEG, PNG, GIF, TIFF); Unknown otherwise.
// Camera raw files look like TIFF here; readImage tells them apart by the extension.
ImageFormat formatFromSignature(const std::uint8_t* data, std::size_t size);

// Decodes a whole file into a 24-bit picture. The decoder is chosen by the file's content
// (signature). Only a file with a camera raw extension (.dng, .cr2, .nef) whose content is
// TIFF-structured or unknown goes to the raw developer. Throws ImageError.
//
// Conversions to 24 bits: grey becomes equal B, G, R; palette entries are looked up (a GIF's
// transparent index keeps its palette colour); alpha channels are dropped, not composited;
// 16-bit samples are rounded to 8 bits (round(v * 255 / 65535)); CMYK JPEGs are converted
// naively (R = (255 - C) * (255 - K) / 255, Adobe's inverted storage recognised); camera raw files
// are developed by libraw with the camera's white balance to 8-bit sRGB. A GIF gives its first
// frame on its logical screen (uncovered parts in the background colour). Unusual TIFF layouts
// (tiles, CMYK, YCbCr, 1/2/4-bit, separate planes, rotated orientation) go through libtiff's RGBA
// conversion instead, which takes the high byte of 16-bit samples and composites alpha on black.
Picture readImage(const std::string& path, const DecodeLimits& limits = {});

// The same from bytes in memory; `name` is used in messages and to recognise raw extensions.
Picture decodeImage(const std::uint8_t* data, std::size_t size, const std::string& name,
                    const DecodeLimits& limits = {});

struct EncodeOptions {
  int jpegQuality = 90;    // baseline, accurate DCT, optimised Huffman tables, no chroma subsampling (4:4:4)
  int pngCompression = 2;  // zlib level
};

// Encodes the picture into bytes in memory: BMP (24-bit, bottom-up, 54-byte header), JPEG, PNG
// (8-bit RGB) or GIF (one frame, own palette). `name` is used in messages. Throws ImageError.
std::vector<std::uint8_t> encodeImage(const Picture& picture, ImageFormat format, const std::string& name,
                                      const EncodeOptions& options = {});

// Writes the picture in the given format. The bytes go to a temporary file in the same folder
// that is renamed into place, so a failure never leaves a half-written file. A GIF is passed
// through the GIF block cleaner before it is written. Throws ImageError.
void writeImage(const Picture& picture, const std::string& path, ImageFormat format,
                const EncodeOptions& options = {});
// Writes the picture as a 32-bit BMP (BI_RGB, rows from the bottom) whose fourth byte is `alpha`
// at every pixel, for programs that layer the pictures by their transparency. Throws ImageError.
void writeBmpWithAlpha(const Picture& picture, std::uint8_t alpha, const std::string& path);
// The same as one file of `files`: it appears when the set is committed, together with the others.
void writeImage(const Picture& picture, const std::string& path, ImageFormat format, const EncodeOptions& options,
                AtomicFileSet& files);

}  // namespace qx
