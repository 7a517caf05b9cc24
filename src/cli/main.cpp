// quarnex-cli: batch work, scripting and benchmarks over the same engine as the desktop program.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::puts("usage: quarnex-cli COMMAND [options] FILE...");
    return argc < 2 ? 2 : 0;
  }
  std::fprintf(stderr, "quarnex-cli: unknown command '%s'\n", argv[1]);
  return 2;
}
