// PNG through libpng: every colour type and depth read as 8-bit BGR (alpha dropped, 16-bit
// rounded), and 8-bit RGB written at a chosen zlib level.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "imaging/codecs/CodecSupport.h"

namespace qx::codec {

namespace {

struct PngErrorState {
  std::jmp_buf jump;
  char message[256];
};

void pngError(png_structp png, png_const_charp msg) {
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", msg);
  std::longjmp(state->jump, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > r->remaining()) png_error(png, "Read Error: file truncated");
  r->take(out, length);
}

void pngWrite(png_structp png, png_bytep in, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), in, in + length);
}

void pngFlush(png_structp) {}

std::string plainPngReason(const char* msg) {
  const std::string m = msg;
  if (m.find("truncated") != std::string::npos || m.find("Not enough image data") != std::string::npos)
    return "the PNG data is truncated";
  if (m.find("CRC") != std::string::npos || m.find("bad") != std::string::npos ||
      m.find("invalid") != std::string::npos || m.find("Invalid") != std::string::npos)
    return "the PNG data is damaged (" + m + ")";
  return "the PNG data cannot be decoded (" + m + ")";
}

// The two reading steps are split so that the size can be checked before the picture is
// allocated. Both are free of C++ objects with destructors, since an error longjmps out of them;
// they return 0 on success.
int readPngHeader(png_structp png, png_infop info, PngErrorState* state, png_uint_32* w, png_uint_32* h) {
  if (setjmp(state->jump)) return 1;
  png_set_sig_bytes(png, 0);
  png_read_info(png, info);
  *w = png_get_image_width(png, info);
  *h = png_get_image_height(png, info);
  return 0;
}

// Rows receive 8-bit BGR, or 16-bit big-endian BGR for 16-bit files (rounded by the caller:
// libpng's own 16-to-8 scaling is an approximation).
int readPngPixels(png_structp png, png_infop info, PngErrorState* state, png_bytep* rows, std::size_t rowBytes) {
  if (setjmp(state->jump)) return 1;
  const int colourType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_strip_alpha(png);  // also drops an expanded tRNS: transparency is ignored
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row layout");
  png_read_image(png, rows);
  return 0;
}

int writePngRows(png_structp png, png_infop info, PngErrorState* state, const Picture* picture, int level,
                 std::vector<std::uint8_t>* out) {
  if (setjmp(state->jump)) return 1;
  png_set_write_fn(png, out, pngWrite, pngFlush);
  png_set_compression_level(png, level);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture->width()), static_cast<png_uint_32>(picture->height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  for (int y = 0; y < picture->height(); ++y) png_write_row(png, const_cast<png_bytep>(picture->row(y)));
  png_write_end(png, info);
  return 0;
}

}  // namespace

Picture decodePng(const std::uint8_t* data, std::size_t size, const std::string& name, const DecodeLimits& limits) {
  PngErrorState state{};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, pngError, pngWarning);
  if (!png) fail(name, "the PNG decoder could not be started");
  png_infop info = png_create_info_struct(png);
  struct Guard {
    png_structp* png;
    png_infop* info;
    ~Guard() { png_destroy_read_struct(png, info, nullptr); }
  } guard{&png, &info};
  if (!info) fail(name, "the PNG decoder could not be started");
  MemoryReader reader{data, size, 0};
  png_set_read_fn(png, &reader, pngRead);
  // libpng refuses absurd sizes itself too; ours is checked right after the header.
  png_set_user_limits(png, 0x7FFFFFFF / 4, 0x7FFFFFFF / 4);
  png_set_chunk_malloc_max(png, 64u << 20);

  png_uint_32 w = 0, h = 0;
  if (readPngHeader(png, info, &state, &w, &h) != 0) fail(name, plainPngReason(state.message));
  checkPictureSize(name, w, h, limits);
  Picture picture(static_cast<int>(w), static_cast<int>(h));
  std::vector<png_bytep> rows(h);
  if (png_get_bit_depth(png, info) != 16) {
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = picture.row(static_cast<int>(y));
    if (readPngPixels(png, info, &state, rows.data(), std::size_t(w) * 3) != 0) fail(name, plainPngReason(state.message));
    return picture;
  }
  // 16 bits a sample: the whole image is read first (interlaced files need it whole), then
  // rounded into the picture.
  checkBufferSize(name, w, h, 6, limits);
  const std::size_t rowBytes = std::size_t(w) * 6;
  const std::unique_ptr<std::uint8_t[]> wide = workingBuffer<std::uint8_t>(rowBytes * h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = wide.get() + rowBytes * y;
  if (readPngPixels(png, info, &state, rows.data(), rowBytes) != 0) fail(name, plainPngReason(state.message));
  for (png_uint_32 y = 0; y < h; ++y) {
    const std::uint8_t* s = rows[y];
    std::uint8_t* o = picture.row(static_cast<int>(y));
    for (std::size_t i = 0; i < std::size_t(w) * 3; ++i, s += 2) o[i] = scale16To8((unsigned(s[0]) << 8) | s[1]);
  }
  return picture;
}

std::vector<std::uint8_t> encodePng(const Picture& picture, const std::string& name, int compressionLevel) {
  PngErrorState state{};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, pngError, pngWarning);
  if (!png) fail(name, "the PNG encoder could not be started");
  png_infop info = png_create_info_struct(png);
  struct Guard {
    png_structp* png;
    png_infop* info;
    ~Guard() { png_destroy_write_struct(png, info); }
  } guard{&png, &info};
  if (!info) fail(name, "the PNG encoder could not be started");
  if (compressionLevel < 0) compressionLevel = 0;
  if (compressionLevel > 9) compressionLevel = 9;
  std::vector<std::uint8_t> out;
  out.reserve(picture.byteSize() / 2 + 1024);
  if (writePngRows(png, info, &state, &picture, compressionLevel, &out) != 0)
    fail(name, std::string("the PNG encoder failed (") + state.message + ")");
  return out;
}

}  // namespace qx::codec
