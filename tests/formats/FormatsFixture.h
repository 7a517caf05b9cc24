// A session over a scratch folder of tiny pictures, for the formats commands.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ImageList.h"
#include "app/Session.h"
#include "imaging/codecs/ImageIO.h"
#include "support/ListRows.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

namespace qxtest {

inline qx::Picture solid(int w, int h, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  qx::Picture p(w, h);
  p.fill(b, g, r);
  return p;
}

// Each column x holds blue = x % 256, green = x / 256, red = y: every pixel tells where it was.
inline qx::Picture coordinates(int w, int h) {
  qx::Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = p.pixel(x, y);
      px[0] = static_cast<std::uint8_t>(x % 256);
      px[1] = static_cast<std::uint8_t>(x / 256);
      px[2] = static_cast<std::uint8_t>(y);
    }
  return p;
}

class FormatsFixture : public testing::Test {
 protected:
  void useFolder(const std::string& name) {
    dir = scratchDir(name);
    session.currentFolder = dir.string() + "/";
  }
  // Writes the picture under `name` (format by extension) and appends its entry.
  void addFile(const std::string& name, const qx::Picture& p, bool marked = true) {
    qx::writeImage(p, (dir / name).string(), qx::formatFromExtension(name));
    session.list.append({name, marked});
  }
  void saveAs(const std::string& extension) {
    session.naming.saveAsOriginal = false;
    session.naming.saveAsExtension = extension;
  }
  std::vector<qx::ListEntry> entries() const { return session.list.entries(); }

  std::filesystem::path dir;
  qx::Session session;
  TestHost host;
};

}  // namespace qxtest
