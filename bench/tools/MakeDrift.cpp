// quarnex-make-drift: gives a focus series the drift of a real one, for the alignment benchmarks.
//
//   quarnex-make-drift IN_DIR OUT_DIR
//
// Every picture IN_DIR/*.jpg (sorted by name) is written to OUT_DIR/drift_NNN.jpg (JPEG quality 90)
// with layer k (from 0) enlarged by 0.2 % x k about its centre, turned by 0.03 degrees x k and
// moved by (2 k, -k) pixels, as focus breathing and a slightly loose stand would do.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "alignment/Correction.h"
#include "imaging/codecs/ImageIO.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quarnex-make-drift IN_DIR OUT_DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  try {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(argv[1]))
      if (e.is_regular_file() && e.path().extension() == ".jpg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    fs::create_directories(argv[2]);
    for (std::size_t k = 0; k < files.size(); ++k) {
      qx::Picture p = qx::readImage(files[k].string());
      const double kk = static_cast<double>(k);
      qx::ResizeAboutCentre(p, 1.0 + 0.002 * kk, 1.0 + 0.002 * kk);
      qx::RotateBitmap(p, p.width() / 2, p.height() / 2, 0.03 * kk);
      qx::ShiftBitmap(p, -2 * static_cast<int>(k), static_cast<int>(k));
      char name[32];
      std::snprintf(name, sizeof name, "drift_%03zu.jpg", k + 1);
      qx::writeImage(p, (fs::path(argv[2]) / name).string(), qx::ImageFormat::Jpeg);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarnex-make-drift: %s\n", e.what());
    return 1;
  }
  return 0;
}
