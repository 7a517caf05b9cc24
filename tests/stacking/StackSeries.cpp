/*
 * Builds and stages focus series for the stacking tests. syntheticSeries makes the pictures in
 * memory, and writeSeries or copyFixtureSeries puts files into a folder and returns their names.
 * listSeries then points a session at that folder with those names. filesIn and fileChecksum
 * inspect what a command left behind, as sorted names and as FNV-1a 64-bit hashes of file bytes.
 */
#include "StackSeries.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "imaging/codecs/ImageIO.h"
#include "support/TestPaths.h"

namespace qxtest {

std::vector<qx::Picture> syntheticSeries(int n, int w, int h) {
  // The sharp scene: a checker of 2-pixel cells with a slow colour gradient.
  qx::Picture sharp(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = sharp.pixel(x, y);
      // Cells are 2 pixels wide, so x 0–1 and x 2–3 fall in different cells, and on/off flips at
      // each cell step in either direction.
      const bool on = ((x / 2) + (y / 2)) % 2 == 0;
      // Integer division keeps each gradient term below its scale: (x * 50) / w is at most 49, so
      // every channel value stays within 0..255.
      p[0] = static_cast<std::uint8_t>(on ? 200 : 40 + (x * 50) / w);
      p[1] = static_cast<std::uint8_t>(on ? 180 - (y * 60) / h : 60);
      p[2] = static_cast<std::uint8_t>(on ? 220 : 30 + (x + y) % 17);
    }
  // A 5 x 5 box blur of it.
  qx::Picture blurred(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx)
            sum += sharp.pixel(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1))[c];
        blurred.pixel(x, y)[c] = static_cast<std::uint8_t>(sum / 25);
      }
  std::vector<qx::Picture> layers;
  for (int k = 0; k < n; ++k) {
    qx::Picture layer = blurred;
    // The bands partition the width. For n = 3 and w = 10 they are columns 0–2, 3–5 and 6–9, so
    // each column is sharp in exactly one layer; with n > w some bands are empty.
    const int x0 = k * w / n, x1 = (k + 1) * w / n;
    for (int y = 0; y < h; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c) layer.pixel(x, y)[c] = sharp.pixel(x, y)[c];
    layers.push_back(std::move(layer));
  }
  return layers;
}

std::vector<std::string> writeSeries(const std::filesystem::path& folder, const std::vector<qx::Picture>& layers) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    char name[32];
    // Numbering from 1 with two digits keeps sorted names in layer order, e.g. layer_01.bmp before
    // layer_12.bmp; past 99 the number widens.
    std::snprintf(name, sizeof name, "layer_%02zu.bmp", i + 1);
    qx::writeImage(layers[i], (folder / name).string(), qx::ImageFormat::Bmp);
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> copyFixtureSeries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const char* name : {"layer_1.bmp", "layer_4.bmp", "layer_7.bmp"}) {
    // copy_file without options throws if the target exists, so the folder must not already hold
    // these names.
    std::filesystem::copy_file(sourceDir() / "tests" / "fixtures" / "stack3" / name, folder / name);
    names.push_back(name);
  }
  return names;
}

void listSeries(qx::Session& session, const std::filesystem::path& folder, const std::vector<std::string>& names) {
  session.currentFolder = folder.string() + "/";
  session.list.clear();
  for (const std::string& name : names) session.list.append({name, true});
  session.naming.saveAsExtension = ".bmp";
  session.naming.saveAsOriginal = false;
}

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // directory_iterator has no fixed order, and sorting makes results comparable; it is not
  // recursive and also lists subfolder names.
  std::sort(names.begin(), names.end());
  return names;
}

std::string fileChecksum(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // FNV-1a: each byte is XORed in, then the hash is multiplied by the 64-bit prime. A missing or
  // unreadable file gives the hash of no bytes.
  std::uint64_t h = 1469598103934665603ull;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    h ^= static_cast<unsigned char>(*it);
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace qxtest
