// JPEG: decoding through TurboJPEG straight into BGR rows (warnings such as a truncated file are
// errors), encoding through the libjpeg API, which alone offers optimised Huffman tables.
#include <turbojpeg.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "imaging/codecs/CodecSupport.h"

namespace qx::codec {

namespace {

struct TjHandle {
  tjhandle h;
  explicit TjHandle(tjhandle handle) : h(handle) {}
  ~TjHandle() {
    if (h) tjDestroy(h);
  }
};

std::string plainJpegReason(tjhandle h) {
  const std::string msg = tjGetErrorStr2(h);
  // libjpeg says "Premature end of JPEG file" or "... premature end of data segment".
  if (msg.find("remature end") != std::string::npos) return "the JPEG data is truncated";
  if (msg.find("Not a JPEG") != std::string::npos) return "the file is not a JPEG picture";
  if (msg.find("Corrupt JPEG") != std::string::npos || msg.find("Bogus") != std::string::npos ||
      msg.find("Invalid") != std::string::npos)
    return "the JPEG data is damaged (" + msg + ")";
  return "the JPEG data cannot be decoded (" + msg + ")";
}

// True when an APP14 "Adobe" segment precedes the scan: CMYK data is then stored inverted.
bool hasAdobeMarker(const std::uint8_t* d, std::size_t n) {
  std::size_t p = 2;
  while (p + 4 <= n) {
    if (d[p] != 0xFF) return false;
    const std::uint8_t marker = d[p + 1];
    if (marker == 0xFF) {  // fill byte
      ++p;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return false;  // start of scan / end of image
    const std::size_t length = (std::size_t(d[p + 2]) << 8) | d[p + 3];
    if (length < 2) return false;
    if (marker == 0xEE && length >= 7 && p + 9 <= n && std::memcmp(d + p + 4, "Adobe", 5) == 0) return true;
    p += 2 + length;
  }
  return false;
}

// True when the markers before the first scan include a frame header (SOF0..SOF15, other than
// DHT, JPG and DAC); false also when the data ends first.
bool hasFrameHeader(const std::uint8_t* d, std::size_t n) {
  std::size_t p = 2;
  while (p + 4 <= n) {
    if (d[p] != 0xFF) return false;
    const std::uint8_t marker = d[p + 1];
    if (marker == 0xFF) {
      ++p;
      continue;
    }
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return p + 4 <= n;
    if (marker == 0xDA || marker == 0xD9) return false;
    p += 2 + ((std::size_t(d[p + 2]) << 8) | d[p + 3]);
  }
  return false;
}

}  // namespace

Picture decodeJpeg(const std::uint8_t* data, std::size_t size, const std::string& name, const DecodeLimits& limits) {
  TjHandle tj(tjInitDecompress());
  if (!tj.h) fail(name, "the JPEG decoder could not be started");
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(tj.h, data, static_cast<unsigned long>(size), &width, &height, &subsampling, &colourspace) != 0)
    fail(name, plainJpegReason(tj.h));
  if ((width <= 0 || height <= 0) && !hasFrameHeader(data, size))
    fail(name, "the JPEG data is truncated (it ends before the frame header)");
  checkPictureSize(name, width, height, limits);
  const int flags = TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

  Picture picture(width, height);
  if (colourspace != TJCS_CMYK && colourspace != TJCS_YCCK) {
    if (tjDecompress2(tj.h, data, static_cast<unsigned long>(size), picture.data(), width,
                      static_cast<int>(picture.stride()), height, TJPF_BGR, flags) != 0)
      fail(name, plainJpegReason(tj.h));
    return picture;
  }

  // CMYK: libjpeg gives the four inks; convert naively (no colour profile).
  checkBufferSize(name, width, height, 4, limits);
  const std::unique_ptr<std::uint8_t[]> cmyk = workingBuffer<std::uint8_t>(std::size_t(width) * 4 * std::size_t(height));
  if (tjDecompress2(tj.h, data, static_cast<unsigned long>(size), cmyk.get(), width, width * 4, height, TJPF_CMYK,
                    flags) != 0)
    fail(name, plainJpegReason(tj.h));
  const bool inverted = hasAdobeMarker(data, size);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* s = cmyk.get() + std::size_t(y) * width * 4;
    std::uint8_t* o = picture.row(y);
    for (int x = 0; x < width; ++x, s += 4, o += 3) {
      // Stored inverted, a byte is 255 - ink, i.e. already the "paper left" value.
      const unsigned c = inverted ? s[0] : 255 - s[0];
      const unsigned m = inverted ? s[1] : 255 - s[1];
      const unsigned yl = inverted ? s[2] : 255 - s[2];
      const unsigned k = inverted ? s[3] : 255 - s[3];
      o[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
      o[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
      o[0] = static_cast<std::uint8_t>((yl * k + 127) / 255);
    }
  }
  return picture;
}

namespace {

struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void jpegSilentMessage(j_common_ptr) {}

// Kept free of C++ objects with destructors, since an error longjmps out of it.
// Returns 0 on success; the encoded bytes are in *out (malloc'd by libjpeg).
int compressWithLibjpeg(const Picture* picture, int quality, unsigned char** out, unsigned long* outSize,
                        JpegErrorManager* err) {
  jpeg_compress_struct cinfo;
  cinfo.err = jpeg_std_error(&err->pub);
  err->pub.error_exit = jpegErrorExit;
  err->pub.output_message = jpegSilentMessage;
  if (setjmp(err->jump)) {
    jpeg_destroy_compress(&cinfo);
    return 1;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, out, outSize);
  cinfo.image_width = static_cast<JDIMENSION>(picture->width());
  cinfo.image_height = static_cast<JDIMENSION>(picture->height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);  // TRUE: baseline-compatible quantisation tables
  cinfo.dct_method = JDCT_ISLOW;           // the accurate integer DCT
  cinfo.optimize_coding = TRUE;
  // Full-resolution colour (4:4:4): every component sampled 1x1.
  for (int c = 0; c < cinfo.num_components; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(picture->row(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return 0;
}

}  // namespace

std::vector<std::uint8_t> encodeJpeg(const Picture& picture, const std::string& name, int quality) {
  if (picture.width() > 65500 || picture.height() > 65500)
    fail(name, "the picture is too large for a JPEG file (at most 65500 pixels a side)");
  if (quality < 1) quality = 1;
  if (quality > 100) quality = 100;
  JpegErrorManager err{};
  unsigned char* buffer = nullptr;
  unsigned long bufferSize = 0;
  const int rc = compressWithLibjpeg(&picture, quality, &buffer, &bufferSize, &err);
  std::unique_ptr<unsigned char, void (*)(void*)> owned(buffer, &std::free);
  if (rc != 0) fail(name, std::string("the JPEG encoder failed (") + err.message + ")");
  return std::vector<std::uint8_t>(buffer, buffer + bufferSize);
}

}  // namespace qx::codec
