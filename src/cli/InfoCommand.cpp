// quarnex-cli info FILE...: decodes each file and prints its size and format.
#include <cstdio>
#include <exception>
#include <fstream>

#include "cli/CliCommand.h"
#include "imaging/codecs/ImageIO.h"

namespace {

// The format by the file's first bytes (the decoder makes the same choice), else by extension.
const char* formatName(const std::string& path) {
  // The buffer starts as zeros, so a file that is missing or shorter than 8 bytes matches none of
  // the byte signatures and falls through to the extension test.
  unsigned char b[8] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(b), sizeof b);
  if (b[0] == 'B' && b[1] == 'M') return "BMP";
  if (b[0] == 0xFF && b[1] == 0xD8) return "JPEG";
  if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return "PNG";
  if (b[0] == 'G' && b[1] == 'I' && b[2] == 'F') return "GIF";
  // The extension is checked before the TIFF byte test. A file whose extension maps to Raw is
  // therefore reported as camera raw even if it starts with "II" or "MM", and only other files
  // reach the TIFF test below.
  switch (qx::formatFromExtension(path)) {
    case qx::ImageFormat::Raw: return "camera raw";
    case qx::ImageFormat::Tiff: return "TIFF";
    default: break;
  }
  if ((b[0] == 'I' && b[1] == 'I') || (b[0] == 'M' && b[1] == 'M')) return "TIFF";
  return "unknown";
}

const qxcli::CommandInfo& self();

int runInfo(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {}, {"max-mb"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  if (parser.positional().empty()) return qxcli::usageError(self(), "no files given");
  qx::DecodeLimits limits;
  if (auto mb = parser.value("max-mb")) {
    try {
      // stoll throws on text with no leading number or on an out-of-range value. The non-positive
      // case is thrown as well, so one catch turns all three into the same usage error.
      const long long v = std::stoll(*mb);
      if (v <= 0) throw std::invalid_argument("not positive");
      // Megabytes are turned into bytes by shifting 20 bits: --max-mb 3 gives 3 × 1,048,576 =
      // 3,145,728.
      limits.maxPictureBytes = static_cast<std::uint64_t>(v) << 20;
    } catch (const std::exception&) {
      return qxcli::usageError(self(), "--max-mb needs a positive number of megabytes");
    }
  }
  return qxcli::forEachFile(self(), parser.positional(), [&](const std::string& path) {
    const qx::Picture p = qx::readImage(path, limits);
    // formatName opens and reads the file a second time, after the decode. Its answer only labels
    // the output and does not steer the decode.
    std::printf("%s: %d x %d, %s\n", path.c_str(), p.width(), p.height(), formatName(path));
    return true;
  });
}

const qxcli::RegisterCommand reg{
    "info", "decode pictures and print their size and format",
    "usage: quarnex-cli info [--max-mb N] FILE...\n"
    "Decodes each file and prints \"FILE: WIDTH x HEIGHT, FORMAT\".\n"
    "  --max-mb N   refuse pictures whose 24-bit size exceeds N megabytes (default 2048)\n"
    "Exit codes: 0 all decoded, 1 some file failed, 2 bad usage.",
    &runInfo};

// The lookup relies on reg above having registered "info". It is declared early so runInfo can
// refer to it before reg exists.
const qxcli::CommandInfo& self() { return *qxcli::findCommand("info"); }

}  // namespace
