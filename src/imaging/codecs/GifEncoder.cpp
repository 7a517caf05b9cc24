// Writing GIF89a through giflib: each frame reduced by our colour quantiser, with the looping
// application extension and per-frame graphic control extensions when asked.
#include "imaging/codecs/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "imaging/codecs/AtomicFile.h"
#include "imaging/codecs/CodecSupport.h"
#include "imaging/codecs/ColourQuantiser.h"

namespace qx {

namespace {

// giflib's output callback appends each chunk to the vector given as UserData to EGifOpen and
// reports all of it written.
int gifWrite(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// Owns the giflib handle. The destructor closes it when an exception leaves encodeGif early, and
// check turns a GIF_ERROR return into an ImageError naming the step and giflib's error text.
struct GifWriter {
  GifFileType* gif = nullptr;
  std::string name;
  ~GifWriter() {
    int err = 0;
    if (gif) EGifCloseFile(gif, &err);
  }
  void check(int rc, const char* what) const {
    if (rc != GIF_ERROR) return;
    const char* s = GifErrorString(gif->Error);
    codec::fail(name, std::string("the GIF encoder failed while ") + what + " (" + (s ? s : "unknown error") + ")");
  }
};

// giflib wants a table of 2^k entries (k >= 1); unused entries stay black.
struct ColourMap {
  ColorMapObject* map = nullptr;
  explicit ColourMap(const IndexedPicture& indexed) {
    // The smallest power of two, at least 2, that holds the palette: 5 colours give a table of 8.
    int size = 2;
    while (size < static_cast<int>(indexed.palette.size())) size *= 2;
    map = GifMakeMapObject(size, nullptr);
    // A null map is left for the caller to report.
    if (!map) return;
    for (std::size_t i = 0; i < indexed.palette.size(); ++i)
      map->Colors[i] = GifColorType{indexed.palette[i][0], indexed.palette[i][1], indexed.palette[i][2]};
  }
  ~ColourMap() { GifFreeMapObject(map); }
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;
};

bool samePalette(const IndexedPicture& a, const IndexedPicture& b) { return a.palette == b.palette; }

}  // namespace

std::vector<std::uint8_t> encodeGif(const std::vector<GifFrame>& frames, const GifAnimationOptions& options,
                                    const std::string& name) {
  if (frames.empty()) codec::fail(name, "a GIF needs at least one picture");
  for (const GifFrame& f : frames) {
    if (!f.picture || f.picture->empty()) codec::fail(name, "a picture for the GIF is empty");
  }
  // The logical screen takes the first frame's size. Only this size is checked against GIF's
  // 16-bit limit; later frames are cut to it below.
  const int screenWidth = frames[0].picture->width();
  const int screenHeight = frames[0].picture->height();
  if (screenWidth > 65535 || screenHeight > 65535)
    codec::fail(name, "the picture is too large for a GIF file (at most 65535 pixels a side)");

  std::vector<std::uint8_t> out;
  int error = 0;
  GifWriter writer;
  writer.name = name;
  writer.gif = EGifOpen(&out, gifWrite, &error);
  if (!writer.gif) codec::fail(name, "the GIF encoder could not be started");
  GifFileType* gif = writer.gif;
  // true selects the GIF89a header, which the extensions written below require.
  EGifSetGifVersion(gif, true);

  const IndexedPicture first = quantiseColours(*frames[0].picture);
  const ColourMap globalMap(first);
  if (!globalMap.map) codec::fail(name, "not enough memory for the GIF colour table");
  // Colour resolution 8 and background index 0, with the first frame's palette as the global
  // table.
  writer.check(EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, globalMap.map), "writing the header");

  for (std::size_t i = 0; i < frames.size(); ++i) {
    IndexedPicture local;
    // The first frame's quantised result is reused; later frames are quantised into local.
    const IndexedPicture& indexed = i == 0 ? first : (local = quantiseColours(*frames[i].picture));
    if (i == 0 && options.loopForever) {
      static const GifByteType kNetscape[] = "NETSCAPE2.0";
      static const GifByteType kLoopForever[] = {0x01, 0x00, 0x00};  // sub-block 1, loop count 0
      writer.check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "writing the loop extension");
      writer.check(EGifPutExtensionBlock(gif, 11, kNetscape), "writing the loop extension");
      writer.check(EGifPutExtensionBlock(gif, 3, kLoopForever), "writing the loop extension");
      writer.check(EGifPutExtensionTrailer(gif), "writing the loop extension");
    }
    if (options.withDelays) {
      const int delay = std::clamp(frames[i].delayCentiseconds, 0, 65535);
      // Disposal 1 (leave the frame in place), no user input, no transparency.
      const GifByteType control[4] = {0x04, GifByteType(delay & 0xFF), GifByteType(delay >> 8), 0};
      writer.check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control), "writing a frame delay");
    }
    const int w = std::min(indexed.width, screenWidth);
    const int h = std::min(indexed.height, screenHeight);
    std::unique_ptr<ColourMap> localMap;
    // Frame 0, and any frame whose palette equals the first one, uses the global table (nullptr).
    // Others carry their own.
    if (i != 0 && !samePalette(indexed, first)) {
      localMap = std::make_unique<ColourMap>(indexed);
      if (!localMap->map) codec::fail(name, "not enough memory for a GIF colour table");
    }
    writer.check(EGifPutImageDesc(gif, 0, 0, w, h, false, localMap ? localMap->map : nullptr), "writing a frame");
    for (int y = 0; y < h; ++y) {
      // Rows step by the frame's full width even when w is cut to the screen, so each line starts
      // at its own row. giflib takes a non-const pointer.
      auto* line = const_cast<GifPixelType*>(indexed.indices.data() + std::size_t(y) * indexed.width);
      writer.check(EGifPutLine(gif, line, w), "writing a frame");
    }
  }
  const int rc = EGifCloseFile(gif, &error);
  // Cleared so the destructor does not close the handle a second time.
  writer.gif = nullptr;  // closed (and freed) whatever the outcome
  if (rc == GIF_ERROR) codec::fail(name, "the GIF encoder failed while finishing the file");
  return out;
}

void writeGif(const std::vector<GifFrame>& frames, const std::string& path, const GifAnimationOptions& options) {
  const std::vector<std::uint8_t> bytes = encodeGif(frames, options, path);
  try {
    writeFileAtomically(path, bytes);
  } catch (const std::exception& e) {
    throw ImageError(path, e.what());
  }
  // The cleaner's result is not checked; the written file stays as it is when the cleaner
  // declines.
  cleanGifBlocks(path);
}

namespace codec {

std::vector<std::uint8_t> encodeGifSingle(const Picture& picture, const std::string& name) {
  // One frame with delay 0, no loop extension and no graphic control extension.
  return encodeGif({GifFrame{&picture, 0}}, GifAnimationOptions{}, name);
}

}  // namespace codec

}  // namespace qx
