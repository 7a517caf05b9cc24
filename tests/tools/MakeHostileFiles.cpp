// quarnex-make-hostile-files FOLDER: writes the small files with huge declared pictures that the
// readers must refuse cheaply (for bench/refused_files.sh).
#include <cstdio>
#include <fstream>
#include <string>

#include "support/HostileFiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quarnex-make-hostile-files FOLDER\n");
    return 2;
  }
  for (const qxtest::HostileFile& f : qxtest::allHostileFiles()) {
    const std::string path = std::string(argv[1]) + "/" + f.name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
