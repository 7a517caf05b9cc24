// Writing GIF files (one frame or an animation) and the GIF block cleaner that runs on every GIF
// the program writes.
#pragma once
#include <string>
#include <vector>

#include "imaging/Picture.h"

namespace qx {

struct GifFrame {
  const Picture* picture = nullptr;  // 24-bit; reduced to a 256-colour palette by the encoder
  int delayCentiseconds = 0;         // graphic control extension delay (hundredths of a second)
};

struct GifAnimationOptions {
  bool loopForever = false;  // NETSCAPE2.0 application extension with loop count 0 on the first frame
  bool withDelays = false;   // write a graphic control extension (with the frame's delay) on every frame
};

// Writes GIF89a to `path` (temporary file + rename, so no half-written file is left), then runs
// the block cleaner on it. Frames of other sizes than the first are placed at the top-left corner
// of the logical screen. Throws ImageError.
void writeGif(const std::vector<GifFrame>& frames, const std::string& path, const GifAnimationOptions& options);

// The GIF block cleaner: removes stray zero bytes between blocks. Returns true when it rewrote
// the file; a file whose block structure does not follow the GIF rules is left unchanged (false).
bool cleanGifBlocks(const std::string& path);

}  // namespace qx
