// Camera raw files (DNG, CR2, NEF) developed by libraw to 8-bit sRGB with the camera's white
// balance, then stored as BGR.
#include <libraw/libraw.h>

#include <cstring>

#include "imaging/codecs/CodecSupport.h"

namespace qx::codec {

Picture decodeRaw(const std::uint8_t* data, std::size_t size, const std::string& name, const DecodeLimits& limits) {
  libraw_data_t* raw = libraw_init(0);
  if (!raw) fail(name, "the camera raw developer could not be started");
  struct Closer {
    libraw_data_t* r;
    ~Closer() { libraw_close(r); }
  } closer{raw};
  // libraw's default handlers print "<file>: Unexpected end of file" (or "Out of memory") to the
  // console; the failure still comes back as an error code, which becomes the ImageError below.
  libraw_set_dataerror_handler(raw, [](void*, const char*, int) {}, nullptr);
  libraw_set_memerror_handler(raw, [](void*, const char*, const char*) {}, nullptr);

  auto check = [&](int rc, const char* what) {
    if (rc == LIBRAW_SUCCESS) return;
    if (rc == LIBRAW_FILE_UNSUPPORTED) fail(name, "the file is not a camera raw picture that can be read");
    if (rc == LIBRAW_UNSUFFICIENT_MEMORY) fail(name, "not enough memory to develop the camera raw picture");
    if (rc == LIBRAW_IO_ERROR) fail(name, "the camera raw data is truncated or damaged");
    fail(name, std::string(what) + " (" + libraw_strerror(rc) + ")");
  };
  check(libraw_open_buffer(raw, const_cast<std::uint8_t*>(data), size), "the camera raw file cannot be opened");
  checkPictureSize(name, raw->sizes.width, raw->sizes.height, limits);

  raw->params.output_bps = 8;
  raw->params.output_color = 1;  // sRGB primaries
  raw->params.use_camera_wb = 1;
  raw->params.gamm[0] = 1.0 / 2.4;  // the sRGB tone curve instead of dcraw's BT.709 one
  raw->params.gamm[1] = 12.92;
  check(libraw_unpack(raw), "the camera raw data cannot be read");
  check(libraw_dcraw_process(raw), "the camera raw picture cannot be developed");

  int rc = 0;
  libraw_processed_image_t* image = libraw_dcraw_make_mem_image(raw, &rc);
  check(image ? LIBRAW_SUCCESS : rc, "the developed camera raw picture cannot be taken over");
  struct ImageFree {
    libraw_processed_image_t* i;
    ~ImageFree() { libraw_dcraw_clear_mem(i); }
  } imageFree{image};
  if (image->type != LIBRAW_IMAGE_BITMAP || image->bits != 8 || (image->colors != 1 && image->colors != 3))
    fail(name, "the developed camera raw picture has an unexpected layout");
  checkPictureSize(name, image->width, image->height, limits);
  if (std::uint64_t(image->width) * image->height * image->colors > image->data_size)
    fail(name, "the developed camera raw picture is incomplete");

  Picture picture(image->width, image->height);
  const int colours = image->colors;
  for (int y = 0; y < picture.height(); ++y) {
    const std::uint8_t* s = image->data + std::size_t(y) * image->width * colours;
    std::uint8_t* o = picture.row(y);
    for (int x = 0; x < picture.width(); ++x, s += colours, o += 3) {
      if (colours == 3) {
        o[0] = s[2];
        o[1] = s[1];
        o[2] = s[0];
      } else {
        o[0] = o[1] = o[2] = s[0];
      }
    }
  }
  return picture;
}

}  // namespace qx::codec
