// Small picture files whose headers declare far more pixels than they carry: each reader must
// refuse them cheaply, without allocating (or touching) what the header asks for. Shared by the
// reader tests and bench/refused_files.sh (through quarnex-make-hostile-files).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qxtest {

struct HostileFile {
  std::string name;  // file name with the extension the reader is chosen by
  std::vector<std::uint8_t> bytes;
};

// A 16-bit RGB PNG of 26700 x 26700 pixels with a few bytes of image data.
HostileFile hugePng16();
// A planar (one plane a colour) uncompressed TIFF of 26000 x 26000 pixels with no strip data.
HostileFile hugePlanarTiff();
// A GIF whose screen and frame are 26000 x 26000 pixels, with two bytes of image data.
HostileFile hugeGif();
// A 16 x 16 JPEG whose frame header was patched to 26000 x 26000 pixels.
HostileFile hugeJpeg();
// The same as a CMYK JPEG (the reader needs four bytes a pixel for it).
HostileFile hugeCmykJpeg();

std::vector<HostileFile> allHostileFiles();

}  // namespace qxtest
