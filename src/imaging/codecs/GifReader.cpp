// GIF reading through giflib: the first frame on its logical screen, as 24-bit BGR.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "imaging/codecs/CodecSupport.h"

namespace qx::codec {

namespace {

// giflib's input callback copies at most what remains and treats a negative request as zero. A
// short count tells giflib the data has ended.
int gifRead(GifFileType* gif, GifByteType* out, int length) {
  auto* r = static_cast<MemoryReader*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(std::size_t(std::max(length, 0)), r->remaining());
  r->take(out, n);
  return static_cast<int>(n);
}

// Groups giflib's decode error codes into a few plain messages. Codes not listed keep giflib's own
// text.
std::string plainGifReason(int code) {
  switch (code) {
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON: return "the GIF data is truncated";
    case D_GIF_ERR_NOT_GIF_FILE: return "the file is not a GIF picture";
    case D_GIF_ERR_NOT_ENOUGH_MEM: return "not enough memory to decode the GIF picture";
    case D_GIF_ERR_IMAGE_DEFECT:
    case D_GIF_ERR_WRONG_RECORD:
    case D_GIF_ERR_DATA_TOO_BIG:
    case D_GIF_ERR_NO_SCRN_DSCR:
    case D_GIF_ERR_NO_IMAG_DSCR: return "the GIF data is damaged";
    default: {
      const char* s = GifErrorString(code);
      return std::string("the GIF data cannot be decoded (") + (s ? s : "unknown error") + ")";
    }
  }
}

// Closes the decoder on every exit from decodeGif, including the throws from fail.
struct GifCloser {
  GifFileType* gif;
  ~GifCloser() {
    int err = 0;
    if (gif) DGifCloseFile(gif, &err);
  }
};

// Paints every pixel of the screen outside the frame rectangle (which may reach past the screen).
void fillAroundFrame(Picture& picture, const GifColorType& bg, long long left, long long top, long long fw,
                     long long fh) {
  const long long sw = picture.width(), sh = picture.height();
  // The frame rectangle is clamped to the screen. On a screen 10 wide, a frame at left 2 and width
  // 5 gives x0 2 and x1 7, so columns 0..2 and 7..10 are painted. A rectangle wholly off-screen
  // gets every row painted whole.
  const long long x0 = std::clamp(left, 0LL, sw), x1 = std::clamp(left + fw, 0LL, sw);
  const long long y0 = std::clamp(top, 0LL, sh), y1 = std::clamp(top + fh, 0LL, sh);
  auto paint = [&](std::uint8_t* p, long long from, long long to) {
    for (long long x = from; x < to; ++x, p += 3) {
      p[0] = bg.Blue;
      p[1] = bg.Green;
      p[2] = bg.Red;
    }
  };
  for (long long y = 0; y < sh; ++y) {
    std::uint8_t* row = picture.row(static_cast<int>(y));
    if (y < y0 || y >= y1 || x0 >= x1) {
      paint(row, 0, sw);
    } else {
      paint(row, 0, x0);
      paint(row + 3 * x1, x1, sw);
    }
  }
}

}  // namespace

// Decodes only the first image. Extensions are read through to their last sub-block and discarded,
// other record types are skipped, and reaching the trailer first is an error.
Picture decodeGif(const std::uint8_t* data, std::size_t size, const std::string& name, const DecodeLimits& limits) {
  MemoryReader reader{data, size, 0};
  int error = 0;
  GifCloser closer{DGifOpen(&reader, gifRead, &error)};
  GifFileType* gif = closer.gif;
  if (!gif) fail(name, plainGifReason(error));

  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) fail(name, plainGifReason(gif->Error));
    if (record == TERMINATE_RECORD_TYPE) fail(name, "the GIF file holds no picture");
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) fail(name, plainGifReason(gif->Error));
      while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) fail(name, plainGifReason(gif->Error));
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;

    if (DGifGetImageDesc(gif) == GIF_ERROR) fail(name, plainGifReason(gif->Error));
    const GifImageDesc& frame = gif->Image;
    const long long fw = frame.Width, fh = frame.Height;
    // The frame is checked before the line buffer of fw entries is allocated.
    checkPictureSize(name, fw, fh, limits);
    long long sw = gif->SWidth, sh = gif->SHeight;
    // A frame at left 10 and width 100 then gives a screen 110 wide.
    if (sw <= 0 || sh <= 0) {  // no usable screen: the frame is the picture
      sw = frame.Left + fw;
      sh = frame.Top + fh;
    }
    checkPictureSize(name, sw, sh, limits);

    // Colour table: the frame's own, else the global one, else a grey ramp so that a table-less
    // file still shows something.
    std::uint8_t palette[256][3];
    // Grey ramp by default. When a table exists, entries past its count are black, so every byte
    // index 0..255 stays within palette.
    for (int i = 0; i < 256; ++i) palette[i][0] = palette[i][1] = palette[i][2] = static_cast<std::uint8_t>(i);
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    int entries = 256;
    if (map && map->Colors) {
      entries = std::clamp(map->ColorCount, 0, 256);
      for (int i = 0; i < 256; ++i) palette[i][0] = palette[i][1] = palette[i][2] = 0;
      for (int i = 0; i < entries; ++i) {
        palette[i][0] = map->Colors[i].Blue;
        palette[i][1] = map->Colors[i].Green;
        palette[i][2] = map->Colors[i].Red;
      }
    }
    // The screen is allocated only after both size checks have passed.
    Picture picture(static_cast<int>(sw), static_cast<int>(sh));

    std::vector<GifPixelType> line(static_cast<std::size_t>(fw));
    auto putLine = [&](long long y) {
      const long long py = frame.Top + y;
      // Frame rows above or below the screen are dropped, and columns are clipped to 0..sw.
      if (py < 0 || py >= sh) return;
      std::uint8_t* dst = picture.row(static_cast<int>(py));
      const long long x0 = frame.Left;
      const long long x1 = std::min(sw, x0 + fw);
      for (long long px = std::max(0LL, x0); px < x1; ++px)
        std::memcpy(dst + 3 * px, palette[line[static_cast<std::size_t>(px - x0)]], 3);
    };
    if (frame.Interlace) {
      // Interlaced rows arrive in four passes; for 10 rows the order is 0, 8; 4; 2, 6; 1, 3, 5, 7,
      // 9. Each DGifGetLine still reads the next fw pixels, and putLine places them at row y.
      static const int start[4] = {0, 4, 2, 1};
      static const int step[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (long long y = start[pass]; y < fh; y += step[pass]) {
          if (DGifGetLine(gif, line.data(), static_cast<int>(fw)) == GIF_ERROR) fail(name, plainGifReason(gif->Error));
          putLine(y);
        }
    } else {
      for (long long y = 0; y < fh; ++y) {
        if (DGifGetLine(gif, line.data(), static_cast<int>(fw)) == GIF_ERROR) fail(name, plainGifReason(gif->Error));
        putLine(y);
      }
    }
    // The screen around the frame gets the background colour only now that the frame has
    // decoded: a file cut short is refused without having touched the whole screen.
    if (gif->SColorMap && gif->SColorMap->Colors && gif->SBackGroundColor >= 0 &&
        gif->SBackGroundColor < gif->SColorMap->ColorCount)
      fillAroundFrame(picture, gif->SColorMap->Colors[gif->SBackGroundColor], frame.Left, frame.Top, fw, fh);
    // Returning here leaves any later frames unread.
    return picture;
  }
}

}  // namespace qx::codec
