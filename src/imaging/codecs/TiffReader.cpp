// TIFF reading through libtiff, the first page as 24-bit BGR. Stripped, interleaved grey, RGB
// and palette files of 8 or 16 bits are read line by line here (16-bit samples rounded to 8,
// extra samples such as alpha dropped). Everything else libtiff can convert (tiles, CMYK,
// YCbCr, 1/2/4-bit, separate planes, other orientations) goes through its RGBA interface, which
// takes the high byte of 16-bit samples and delivers alpha composited on black.
#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "imaging/codecs/CodecSupport.h"

namespace qx::codec {

namespace {

// Holds the in-memory TIFF bytes and a read position for libtiff's client callbacks; firstError
// keeps only the first error message libtiff reports, and later ones are dropped.
struct MemoryFile {
  const std::uint8_t* data;
  std::size_t size;
  toff_t pos;
  std::string firstError;
};

// Copies at most what is left after pos and returns that count. For example, with size 100, pos 90
// and n 20, it copies 10 bytes. A position at or past the end yields 0.
tmsize_t tiffRead(thandle_t h, void* out, tmsize_t n) {
  auto* f = static_cast<MemoryFile*>(h);
  if (n <= 0 || f->pos >= f->size) return 0;
  const std::size_t count = std::min<std::size_t>(std::size_t(n), f->size - f->pos);
  std::memcpy(out, f->data + f->pos, count);
  f->pos += count;
  return static_cast<tmsize_t>(count);
}

// The file is opened read-only, so any write reports zero bytes written.
tmsize_t tiffWrite(thandle_t, void*, tmsize_t) { return 0; }

// SEEK_SET uses base 0, and the other two modes are relative to pos or size. The position may land
// past the end, where tiffRead then returns nothing.
toff_t tiffSeek(thandle_t h, toff_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(h);
  toff_t base = 0;
  if (whence == SEEK_CUR) base = f->pos;
  else if (whence == SEEK_END) base = f->size;
  f->pos = base + offset;  // reading past the end returns no bytes
  return f->pos;
}

int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t h) { return static_cast<MemoryFile*>(h)->size; }

int tiffMap(thandle_t h, void** base, toff_t* size) {
  auto* f = static_cast<MemoryFile*>(h);
  *base = const_cast<std::uint8_t*>(f->data);
  *size = f->size;
  return 1;
}

void tiffUnmap(thandle_t, void*, toff_t) {}

// The message is formatted into a fixed 512-byte buffer, which cuts off longer messages. Only the
// first error is stored, because this is the text plainTiffReason turns into the user-facing
// reason.
int tiffErrorHandler(TIFF*, void* user, const char* module, const char* fmt, va_list ap) {
  auto* f = static_cast<MemoryFile*>(user);
  if (f->firstError.empty()) {
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, fmt, ap);
    f->firstError = buffer;
  }
  return 1;  // handled: nothing goes to stderr
}

int tiffWarningHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The fallback is returned alone when no error was recorded. Messages that mention read errors,
// past end, Cannot read or EOF are reported as truncation or damage, and any other message is
// appended to the fallback in parentheses.
std::string plainTiffReason(const MemoryFile& f, const char* fallback) {
  const std::string& m = f.firstError;
  if (m.empty()) return fallback;
  if (m.find("Read error") != std::string::npos || m.find("past end") != std::string::npos ||
      m.find("Cannot read") != std::string::npos || m.find("EOF") != std::string::npos)
    return "the TIFF data is truncated or damaged (" + m + ")";
  return std::string(fallback) + " (" + m + ")";
}

// The line-by-line path; false when the file is not of a kind it handles.
bool readTiffLines(TIFF* tif, std::uint32_t w, std::uint32_t h, const std::string& name, MemoryFile& file,
                   Picture& picture) {
  // These defaults apply only where TIFFGetFieldDefaulted has no value. Photometric has no default
  // here, so a file without it goes to the RGBA path.
  std::uint16_t bits = 1, samples = 1, planar = PLANARCONFIG_CONTIG, photometric = 0, format = SAMPLEFORMAT_UINT;
  std::uint16_t orientation = ORIENTATION_TOPLEFT;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
  TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
  if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) return false;
  // Each early false leaves the picture untouched, so decodeTiff can still fill it through the
  // RGBA interface.
  if (TIFFIsTiled(tif) || planar != PLANARCONFIG_CONTIG || format != SAMPLEFORMAT_UINT ||
      orientation != ORIENTATION_TOPLEFT || (bits != 8 && bits != 16) || samples < 1)
    return false;
  const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
  const bool rgb = photometric == PHOTOMETRIC_RGB && samples >= 3;
  const bool palette = photometric == PHOTOMETRIC_PALETTE && bits == 8 && samples == 1;
  if (!grey && !rgb && !palette) return false;
  const std::size_t bytes = bits / 8;
  // A scanline must be exactly the packed samples with no padding. For example, w 100 with 3
  // samples at 16 bits needs 600 bytes. Any other size falls back.
  if (TIFFScanlineSize64(tif) != std::uint64_t(w) * samples * bytes) return false;

  std::uint16_t *mapR = nullptr, *mapG = nullptr, *mapB = nullptr;
  // Holds the 16-bit palette entries scaled to 8 bits in BGR order, so each pixel becomes a single
  // 3-byte copy. Only 8-bit palettes reach this point, so 256 entries cover every index.
  std::uint8_t lut[256][3];
  if (palette) {
    if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &mapR, &mapG, &mapB)) fail(name, "the TIFF palette is missing");
    for (int i = 0; i < 256; ++i) {
      lut[i][0] = scale16To8(mapB[i]);
      lut[i][1] = scale16To8(mapG[i]);
      lut[i][2] = scale16To8(mapR[i]);
    }
  }
  const bool invert = photometric == PHOTOMETRIC_MINISWHITE;
  // The line holds every sample, extras included. For 8-bit RGBA (samples 4), pixel 2 starts at
  // byte 8, and its alpha at byte 11 is never read.
  std::vector<std::uint8_t> line(std::size_t(w) * samples * bytes);
  for (std::uint32_t y = 0; y < h; ++y) {
    if (TIFFReadScanline(tif, line.data(), y, 0) < 0) fail(name, plainTiffReason(file, "the TIFF data cannot be decoded"));
    std::uint8_t* o = picture.row(static_cast<int>(y));
    const std::uint8_t* s8 = line.data();
    for (std::uint32_t x = 0; x < w; ++x, o += 3) {
      const std::size_t at = std::size_t(x) * samples;
      if (palette) {
        std::memcpy(o, lut[s8[at]], 3);
        continue;
      }
      std::uint8_t v[3];
      // Grey pixels read only their first sample, and any extra samples are skipped.
      const int channels = rgb ? 3 : 1;
      for (int c = 0; c < channels; ++c) {
        if (bits == 8) {
          v[c] = s8[at + c];
        } else {
          std::uint16_t sample = 0;  // libtiff gives 16-bit samples in native byte order
          std::memcpy(&sample, s8 + 2 * (at + c), 2);
          v[c] = scale16To8(sample);
        }
      }
      if (!rgb) {
        // MINISWHITE stores 0 as white, so 0 becomes 255.
        const std::uint8_t g = invert ? static_cast<std::uint8_t>(255 - v[0]) : v[0];
        o[0] = o[1] = o[2] = g;
      } else {
        o[0] = v[2];
        o[1] = v[1];
        o[2] = v[0];
      }
    }
  }
  return true;
}

}  // namespace

Picture decodeTiff(const std::uint8_t* data, std::size_t size, const std::string& name, const DecodeLimits& limits) {
  // The MemoryFile must outlive the TIFF handle, because the callbacks and handlers point at it.
  // Closer is declared after it, so TIFFClose runs first.
  MemoryFile file{data, size, 0, {}};
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, tiffErrorHandler, &file);
  TIFFOpenOptionsSetWarningHandlerExtR(options, tiffWarningHandler, &file);
  // A hostile header must not make libtiff allocate more than a picture we accept could need.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(limits.maxPictureBytes * 2 + (64u << 20)));
  TIFF* tif = TIFFClientOpenExt("memory", "rm", &file, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize, tiffMap,
                                tiffUnmap, options);
  TIFFOpenOptionsFree(options);
  if (!tif) fail(name, plainTiffReason(file, "the TIFF data cannot be read"));
  struct Closer {
    TIFF* t;
    ~Closer() { TIFFClose(t); }
  } closer{tif};

  // If a tag is absent, the width or height stays 0, and checkPictureSize receives that 0.
  std::uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  checkPictureSize(name, w, h, limits);
  Picture picture(static_cast<int>(w), static_cast<int>(h));
  // Both paths fill this one picture. The RGBA path runs only when the line path declines the
  // file.
  if (readTiffLines(tif, w, h, name, file, picture)) return picture;

  char why[1024] = {0};
  // If libtiff cannot convert this kind of file, the reason it writes into why is passed on to the
  // user.
  if (!TIFFRGBAImageOK(tif, why)) fail(name, std::string("this kind of TIFF is not supported (") + why + ")");

  // libtiff's raster is one 32-bit ABGR word per pixel.
  checkBufferSize(name, w, h, 4, limits);
  // Holds one 32-bit word per pixel, and checkBufferSize has already approved this w times h times
  // 4 bytes.
  const std::unique_ptr<std::uint32_t[]> raster = workingBuffer<std::uint32_t>(std::size_t(w) * h);
  // The last argument makes reading stop at the first error instead of returning a partial raster.
  if (!TIFFReadRGBAImageOriented(tif, w, h, raster.get(), ORIENTATION_TOPLEFT, 1))
    fail(name, plainTiffReason(file, "the TIFF data cannot be decoded"));
  for (std::uint32_t y = 0; y < h; ++y) {
    const std::uint32_t* s = raster.get() + std::size_t(y) * w;
    std::uint8_t* o = picture.row(static_cast<int>(y));
    for (std::uint32_t x = 0; x < w; ++x, o += 3) {
      // TIFFGetR, TIFFGetG and TIFFGetB extract the channel bytes from the packed word, and they
      // are stored in BGR order to match the line path.
      const std::uint32_t p = s[x];
      o[0] = static_cast<std::uint8_t>(TIFFGetB(p));
      o[1] = static_cast<std::uint8_t>(TIFFGetG(p));
      o[2] = static_cast<std::uint8_t>(TIFFGetR(p));
    }
  }
  return picture;
}

}  // namespace qx::codec
