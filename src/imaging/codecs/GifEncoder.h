// Writing GIF files (one frame or an animation) and the GIF block cleaner that runs on every GIF
// the program writes.
#pragma once
#include <cstddef>
#include <cstdint>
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
// the block cleaner on it. The logical screen has the first frame's size; other frames are placed
// at its top-left corner and cut to it. The first frame's palette is the global colour table;
// later frames carry their own table when theirs differs. Throws ImageError.
void writeGif(const std::vector<GifFrame>& frames, const std::string& path, const GifAnimationOptions& options);

// The same GIF bytes in memory; `name` is used in messages.
std::vector<std::uint8_t> encodeGif(const std::vector<GifFrame>& frames, const GifAnimationOptions& options,
                                    const std::string& name);

// The GIF block cleaner: removes stray zero bytes between blocks. Returns true when it rewrote
// the file; a file whose block structure does not follow the GIF rules is left unchanged (false).
// A missing or unreadable file, or a failed write, also gives false.
bool cleanGifBlocks(const std::string& path);

// The cleaner's work on bytes: true, with `out` holding the cleaned bytes, when the data follows
// the block rules and at least one stray zero byte was removed; otherwise false and `out` is
// unspecified. Never reads outside [data, data + size).
bool cleanGifData(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out);

}  // namespace qx
