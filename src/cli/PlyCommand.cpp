// quarnex-cli ply --out FILE.ply RESULT RECORD: the stacked picture and its depth record (as
// quarnex-cli stack --save-depth-record writes it) as a coloured PLY point cloud, written as the
// interactive 3D window saves a cloud.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "imaging/codecs/ImageIO.h"
#include "app/Session.h"
#include "stacking/StackParameters.h"
#include "viewer3d/DepthRecordCloud.h"
#include "viewer3d/PointCloudFile.h"
#include "views3d/Views3dFieldValues.h"

namespace {

const qxcli::CommandInfo& self();

// A whole-number option within low..high; `error` set when it is not one.
std::optional<int> wholeOption(const qxcli::ArgParser& parser, const std::string& option, int fallback, int low,
                               int high, std::string& error) {
  // An absent option returns the fallback unchecked against low..high.
  const std::optional<std::string> text = parser.value(option);
  if (!text) return fallback;
  const std::optional<int> v = qx::trimmedFieldInteger(*text);
  // error is only ever assigned, never cleared, so several calls can share one string. A later bad
  // option overwrites an earlier message, and only the last one is reported.
  if (!v || *v < low || *v > high) {
    error = "--" + option + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return std::nullopt;
  }
  return v;
}

int runPlyCommand(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {"quiet"}, {"out", "min-score", "layers", "stride", "edge"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  if (parser.positional().size() != 2) return qxcli::usageError(self(), "give the stacked picture and its depth record");
  const std::optional<std::string> out = parser.value("out");
  if (!out || out->empty()) return qxcli::usageError(self(), "--out FILE.ply is required");

  std::string error;
  qx::DepthRecordCloudSettings settings;
  // All three options are read before error is checked. Any failing call both sets error and
  // returns nullopt, so the dereferences below run only when every value is present.
  const std::optional<int> minScore = wholeOption(parser, "min-score", 15, 0, 255, error);
  const std::optional<int> layers = wholeOption(parser, "layers", 255, 1, 4096, error);
  const std::optional<int> stride = wholeOption(parser, "stride", 0, 0, 65535, error);
  if (!error.empty()) return qxcli::usageError(self(), error);
  settings.minScore = *minScore;
  settings.layers = *layers;
  settings.stride = *stride;
  // The default border is 3 percent.
  double edge = 3;
  if (const std::optional<std::string> text = parser.value("edge")) {
    try {
      edge = qx::fieldNumber(*text, "--edge");
    } catch (const std::exception&) {
      // Unparseable text becomes -1, so the single range test below rejects it together with
      // out-of-range values. The negated form also rejects NaN, since every comparison with NaN is
      // false.
      edge = -1;
    }
    if (!(edge >= 0 && edge <= 49)) return qxcli::usageError(self(), "--edge must be a percentage from 0 to 49");
  }

  const std::string resultPath = parser.positional()[0];
  const std::string recordPath = parser.positional()[1];
  // The session is used only for the decode limits it carries.
  qx::Session session;  // for the picture size limit the readers apply
  qx::Picture result, record;
  try {
    // Both pictures are decoded before anything is compared. A decode exception ends the command
    // through commandFailed with the exception's text.
    result = qx::readImage(resultPath, session.decodeLimits);
    record = qx::readImage(recordPath, session.decodeLimits);
  } catch (const std::exception& e) {
    return qxcli::commandFailed(self(), e.what());
  }
  // The record must have exactly the picture's size: for example, a 3000 x 2000 record against a
  // 6000 x 4000 picture is rejected, and no cloud is built.
  if (record.width() != result.width() || record.height() != result.height())
    return qxcli::commandFailed(self(), "the depth record " + recordPath + " (" + std::to_string(record.width()) + " x " +
                                            std::to_string(record.height()) + ") does not match the picture (" +
                                            std::to_string(result.width()) + " x " + std::to_string(result.height()) +
                                            "); nothing written");
  qx::HoloCloud cloud;
  try {
    // Building the cloud can throw; its message is prefixed with the picture's path.
    cloud = qx::cloudFromDepthRecord(result, record, settings);
  } catch (const std::exception& e) {
    return qxcli::commandFailed(self(), resultPath + ": " + e.what() + "; nothing written");
  }
  // The edge percentage is handed to the writer. The result carries success, an error text and the
  // number of points written.
  const qx::PlySaveResult saved = qx::saveCloudPly(&cloud, *out, edge);
  if (!saved.ok) return qxcli::commandFailed(self(), "The point cloud could not be saved: " + saved.error);
  // Only the path goes to stdout; the count and the hints go to stderr and are silenced by
  // --quiet.
  std::printf("%s\n", out->c_str());
  if (!parser.flag("quiet")) {
    std::fprintf(stderr, "%d points saved.\nx, y in pixels, z in image layers (first image = 0, deeper = negative).\n",
                 saved.pointsWritten);
    // The builder sets truncated when it stops at its point limit. A larger --stride samples fewer
    // pixels.
    if (cloud.truncated) std::fprintf(stderr, "Point limit reached (12,000,000), the rest was dropped: raise --stride.\n");
  }
  return qxcli::kExitOk;
}

const qxcli::RegisterCommand reg{
    "ply", "save a stacked picture and its depth record as a coloured PLY point cloud",
    "usage: quarnex-cli ply --out FILE.ply [options] RESULT RECORD\n"
    "Writes the stacked picture RESULT, lifted by its depth record RECORD (a lossless picture of the\n"
    "same size, red = depth value, blue = score, as quarnex-cli stack --save-depth-record writes it),\n"
    "as a binary little-endian PLY point cloud, as the interactive 3D window saves a cloud: one point\n"
    "per pixel whose score is above the minimum score, on the sampling grid, in the picture's colour;\n"
    "x, y in pixels (y upwards), z in image layers (first image = 0, deeper = negative). The header's\n"
    "comments keep the picture size, layers and stride, so QUARNEX reads the cloud back unscaled.\n"
    "The path written is printed; the point count goes to stderr.\n"
    "  --out FILE.ply   the file to write (replaced if it exists; written whole or not at all)\n"
    "  --min-score T    a pixel is a point when its score is above T, 0..255 (15)\n"
    "  --layers N       images of the stack, 1..4096: depth value d lies at layer d x N / 255 - 1\n"
    "                   (255: one layer per depth value)\n"
    "  --stride S       take every S-th pixel in x and y (0: every pixel up to two million pixels,\n"
    "                   coarser above, as hologram clouds are sampled) (0)\n"
    "  --edge PCT       leave out a border of PCT % of the width and height per side, 0..49 (3)\n"
    "  --quiet          no point count on stderr\n"
    "Exit codes: 0 written, 1 failed (message on stderr, nothing written), 2 bad usage.",
    &runPlyCommand};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("ply"); }

}  // namespace
