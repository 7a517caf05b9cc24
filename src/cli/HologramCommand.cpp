// quarnex-cli hologram [options] FILE...: hologram stacking of a focus series straight into a
// rotated view (or a stereo pair), written beside the pictures.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/ImageFiles.h"
#include "app/ScopedJob.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/ListSession.h"
#include "viewer3d/PointCloudFile.h"
#include "views3d/HoloCloud.h"
#include "views3d/Hologram.h"
#include "views3d/HologramSettings.h"

namespace {

// Declared ahead because the run function reports through the command entry, which is defined only
// after the registration below.
const qxcli::CommandInfo& self();

// A number as the file names show it: the shortest text that reads back as the same value.
std::string plainNumber(double v) {
  // 32 characters hold the shortest form of any double; 1.5 gives "1.5" and 3.0 gives "3", so the
  // names carry no trailing zeros.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, v);
  return std::string(text, result.ptr);
}

bool readNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // from_chars must use every character and give a finite value, so "", "12abc", "+5" and "inf"
  // are all refused.
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

bool readInteger(const std::string& text, int low, int high, int& value) {
  long long v = 0;
  // The range test runs on the long long before narrowing, so a value like 99999999999 is refused
  // rather than wrapped into int.
  if (!qx::readWholeNumber(text, v) || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

bool readColour(const std::string& text, qx::Rgb& colour) {
  // An optional "#", then exactly six hex digits with red in the top byte: "#c0c0c0" gives red,
  // green and blue 192 each; an empty text fails the size check.
  std::string hex = text[0] == '#' ? text.substr(1) : text;
  if (hex.size() != 6) return false;
  unsigned v = 0;
  const auto result = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
  if (result.ec != std::errc() || result.ptr != hex.data() + hex.size()) return false;
  colour = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  return true;
}

// An angle field as the dialog corrects it: 360 or more loses 360, then below 0 gains 360, once
// each; what is still outside 0..360 is refused.
bool readAngle(const std::string& text, double& angle) {
  if (!readNumber(text, angle)) return false;
  // Accepted input is thus -360 up to but not including 720: -30 becomes 330 and 700 becomes 340,
  // while 720 becomes 360 and -400 becomes -40, and both are refused.
  if (angle >= 360) angle -= 360;
  if (angle < 0) angle += 360;
  return angle >= 0 && angle < 360;
}

// The text fields hold the values exactly as the output names show them and start at the defaults,
// so a name is complete even when no option is given.
struct Options {
  qx::HologramRun run;
  qx::HologramFields fields;
  std::string zAxisText = "40", viewingAngleText = "3", xText = "0", yText = "0", zText = "0";
};

// Reads the options into the run; returns an error text for a bad one.
std::string readOptions(const qxcli::ArgParser& parser, Options& o) {
  qx::HologramFields& f = o.fields;
  qx::ProjectionSettings& p = o.run.projection;
  if (auto v = parser.value("basis")) {
    // "color" is taken as a spelling of "colour".
    if (*v == "sharp") f.basis = qx::HologramBasis::SharpAreas;
    else if (*v == "colour" || *v == "color") f.basis = qx::HologramBasis::TargetColour;
    else return "--basis must be sharp or colour";
  }
  int number = 0;
  if (auto v = parser.value("radius")) {
    if (!readInteger(*v, 1, 12, number)) return "--radius must be a whole number from 1 to 12";
    // The field keeps the checked number rewritten as text, and viewName puts that text into the
    // file name.
    f.filterRadius = std::to_string(number);
  }
  if (auto v = parser.value("min-contrast")) {
    if (!readInteger(*v, 0, 255, number)) return "--min-contrast must be a whole number from 0 to 255";
    f.minContrast = std::to_string(number);
  }
  if (auto v = parser.value("tolerance")) {
    if (!readInteger(*v, 0, 255, number)) return "--tolerance must be a whole number from 0 to 255";
    f.tolerance = std::to_string(number);
  }
  if (auto v = parser.value("target"))
    if (!readColour(*v, f.target)) return "--target must be a colour RRGGBB";
  if (auto v = parser.value("prefer"))
    if (!readInteger(*v, -100, 100, o.run.preferValue)) return "--prefer must be a whole number from -100 to 100";
  if (auto v = parser.value("patch"))
    if (!readInteger(*v, -99, 99, o.run.patchValue)) return "--patch must be a whole number from -99 to 99";
  if (auto v = parser.value("zaxis")) {
    if (!readInteger(*v, 0, 1000, p.zAxisPercent)) return "--zaxis must be a whole number from 0 to 1000 (percent)";
    // The Z axis value goes into the projection and its text into the file name.
    o.zAxisText = std::to_string(p.zAxisPercent);
  }
  if (auto v = parser.value("perspective"))
    if (!readNumber(*v, p.perspectivePercent) || p.perspectivePercent < 0) return "--perspective must be a number, 0 or more";
  if (auto v = parser.value("distance"))
    if (!readInteger(*v, -10000, 10000, p.shift)) return "--distance must be a whole number of pixels";
  // One table covers the three rotations: each accepted angle is normalised by readAngle and its
  // name text becomes the shortest form of the normalised value, so --x -30 is named _x330.
  struct AngleOption {
    const char* name;
    double* angle;
    std::string* text;
  } angles[] = {{"x", &p.xAngle, &o.xText}, {"y", &p.yAngle, &o.yText}, {"z", &p.zAngle, &o.zText}};
  for (const AngleOption& a : angles) {
    if (auto v = parser.value(a.name)) {
      if (!readAngle(*v, *a.angle)) return std::string("--") + a.name + " must be an angle in degrees (-360 to 720)";
      *a.text = plainNumber(*a.angle);
    }
  }
  p.stereo = parser.flag("stereo");
  if (auto v = parser.value("viewing-angle")) {
    if (!readNumber(*v, p.viewingAngle) || p.viewingAngle <= -360 || p.viewingAngle >= 360)
      return "--viewing-angle must be a number of degrees between -360 and 360";
    // The name text keeps the viewing angle as typed, so "3.0" stays "3.0", while the value must
    // lie strictly between -360 and 360 and is not normalised.
    o.viewingAngleText = *v;
  }
  // The background is always a plain colour: grey c0c0c0 (192, 192, 192) unless --background gives
  // another.
  p.background = qx::ProjectionBackground::Colour;
  qx::Rgb background{192, 192, 192};
  if (auto v = parser.value("background"))
    if (!readColour(*v, background)) return "--background must be a colour RRGGBB";
  p.colourB = background.b;
  p.colourG = background.g;
  p.colourR = background.r;
  f.saveDepthMap = parser.flag("depth-map");
  f.exportLayers = parser.flag("export-layers");
  o.run.yText = o.yText;
  return {};
}

// "holo_zax" + Z axis + "_vie" + viewing angle + "_rad" + radius + "_min" + minimum, "_p" + patch,
// "_Lo"/"_Hi" + preference, then "_x" + x + "_y" + the view's angle + "_z" + z.
std::string viewName(const Options& o, const std::string& prefix, double angle) {
  // With --patch -2, --prefer -10 and a view angle of 15, the tail of the name is
  // "_p-2_Lo10_x0_y15_z0".
  std::string name = prefix + "holo_zax" + o.zAxisText + "_vie" + o.viewingAngleText + "_rad" + o.fields.filterRadius +
                     "_min" + o.fields.minContrast;
  if (o.run.patchValue != 0) name += "_p" + std::to_string(o.run.patchValue);
  if (o.run.preferValue < 0) name += "_Lo" + std::to_string(-o.run.preferValue);
  else if (o.run.preferValue > 0) name += "_Hi" + std::to_string(o.run.preferValue);
  // The y part comes from the angle passed in, not from yText, so the two views of a stereo pair
  // get different names.
  return name + "_x" + o.xText + "_y" + plainNumber(angle) + "_z" + o.zText;
}

int runHologramCommand(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {"stereo", "depth-map", "export-layers", "quiet"},
                                {"basis", "radius", "min-contrast", "target", "tolerance", "prefer", "patch", "x", "y",
                                 "z", "zaxis", "viewing-angle", "perspective", "distance", "background", "save-as",
                                 "ply", "bunch"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  Options o;
  if (const std::string error = readOptions(parser, o); !error.empty()) return qxcli::usageError(self(), error);
  // run.fields points into o, which lives until the function returns, beyond the run below.
  o.run.fields = &o.fields;
  // With --ply the run is the interactive one: it fills the point cloud instead of the views.
  const std::optional<std::string> plyPath = parser.value("ply");
  // A --ply with an empty value is refused; its presence alone switches the run to interactive.
  if (plyPath && plyPath->empty()) return qxcli::usageError(self(), "--ply needs a file name");
  o.run.interactive = plyPath.has_value();
  if (auto v = parser.value("bunch")) {
    int bunch = 0;
    // --bunch is valid only together with --ply; once checked, the field keeps the text as typed.
    if (!plyPath || !readInteger(*v, 1, 30, bunch)) return qxcli::usageError(self(), "--bunch must be a whole number from 1 to 30, with --ply");
    o.fields.bunch = *v;
  }

  qx::Session session;
  // The count 2 given here matches the help's minimum of two pictures, which the other commands do
  // not pass.
  if (const std::string error = qxcli::fillListWithFiles(session, parser.positional(), 2); !error.empty())
    return qxcli::usageError(self(), error);
  if (const std::string error = qxcli::applySaveAs(session, parser); !error.empty())
    return qxcli::usageError(self(), error);
  qx::settleOriginalSaveFormat(session);
  // The stack depth handed to the projection is the number of marked files.
  o.run.projection.stackImageCount = session.markedCount();

  qxcli::CliHost host({.quiet = parser.flag("quiet")}, &session.job);
  qx::Views3dDisplay display;
  qx::HoloCloud cloud;
  std::vector<std::string> written;
  try {
    qx::ScopedJob job(session.job, host, "Generating 3D views", session.markedCount());
    const qx::HologramViews views = qx::runHologram(session, host, display, o.run, cloud);
    // ready() is called before the error and stop checks, so it has run on those returns as well
    // as on success.
    job.ready();
    if (!views.error.empty()) return qxcli::commandFailed(self(), views.error);
    if (views.stopped) return qxcli::commandFailed(self(), "stopped");
    if (plyPath) {
      // Saved as the interactive 3D window saves the cloud, with its default 3 % border.
      const qx::PlySaveResult saved = qx::saveCloudPly(&cloud, *plyPath, 3);
      if (!saved.ok) return qxcli::commandFailed(self(), "The point cloud could not be saved: " + saved.error);
      // With --ply, the depth map (when one was saved) and the PLY path are printed on stdout, and
      // the point count goes to stderr unless --quiet is given.
      if (!views.savedDepthMapName.empty()) std::printf("%s\n", session.pathOf(views.savedDepthMapName).c_str());
      std::printf("%s\n", plyPath->c_str());
      if (!parser.flag("quiet"))
        std::fprintf(stderr, "%d points saved.%s\n", saved.pointsWritten,
                     cloud.truncated ? " (Point limit reached, the rest was dropped.)" : "");
      return qxcli::kExitOk;
    }
    // A depth map saved by the run comes first in the printed list, followed by the views.
    if (!views.savedDepthMapName.empty()) written.push_back(views.savedDepthMapName);
    const std::string prefix = session.naming.resultPrefix;
    const qx::ProjectionSettings& p = o.run.projection;
    // The file name's trailing "." stands for the extension savePicture puts in its place.
    if (p.stereo) {
      // The right view is named with y + a/2 and the left with y - a/2: y 0 with viewing angle 3
      // gives _y1.5 and _y-1.5.
      written.push_back(qx::savePicture(session, views.right, viewName(o, prefix, p.yAngle + p.viewingAngle / 2) + ".",
                                        {.exactName = true}));
      written.push_back(qx::savePicture(session, views.left, viewName(o, prefix, p.yAngle - p.viewingAngle / 2) + ".",
                                        {.exactName = true}));
    } else {
      written.push_back(qx::savePicture(session, views.right, viewName(o, prefix, p.yAngle) + ".", {.exactName = true}));
    }
  } catch (const std::exception& e) {
    return qxcli::commandFailed(self(), e.what());
  }
  // Paths are printed only after every save has succeeded; an exception part-way returns a failure
  // and leaves the files already written unprinted.
  for (const std::string& name : written) std::printf("%s\n", session.pathOf(name).c_str());
  return qxcli::kExitOk;
}

const qxcli::RegisterCommand reg{
    "hologram", "hologram stacking of a focus series into a rotated view or stereo pair",
    "usage: quarnex-cli hologram [options] FILE...\n"
    "Hologram stacking of at least two pictures of one folder and one size, given from the first\n"
    "(deepest) to the last: every pixel is kept from the picture where it is sharpest (or closest to\n"
    "a target colour) and placed at that picture's depth in a rotated view, written beside the\n"
    "pictures as qnholo_zax40_vie3_rad1_min45_x0_y0_z0.jpg (with the options' values: \"_p\" + patch\n"
    "and \"_Lo\"/\"_Hi\" + preference when not 0; the extension follows the first picture or\n"
    "--save-as). The paths of the files written are printed.\n"
    "  --basis sharp|colour   score layers by sharp areas (default) or by a target colour\n"
    "  --radius N             contrast filter radius 1..12 (default 1)\n"
    "  --min-contrast N       minimum score of a kept pixel 0..255 (default 45)\n"
    "  --target RRGGBB        target colour (default 008000) with --basis colour\n"
    "  --tolerance N          colour tolerance 0..255 (default 20): minimum score 255 - N\n"
    "  --prefer N             prefer top (+) or bottom (-) pictures, -100..100 (default 0)\n"
    "  --patch N              widen (+) or narrow (-) the kept patches by N pixels (default 0)\n"
    "  --x DEG --y DEG --z DEG  rotation about the x, y and z axes (default 0)\n"
    "  --zaxis N              length of the Z axis in percent of the picture height (default 40)\n"
    "  --perspective P        perspective in percent (default 0)\n"
    "  --stereo               also the second view of a stereo pair: two files, the right view\n"
    "                         named with the angle y + a/2 and the left view with y - a/2\n"
    "  --viewing-angle A      the stereo pair's viewing angle in degrees (default 3)\n"
    "  --distance N           the stereo pair's shift in pixels (default 0)\n"
    "  --background RRGGBB    colour behind the projected pixels (default c0c0c0)\n"
    "  --depth-map            also save the colour-coded depth picture qnHoloMap_rad1_min45_y0...\n"
    "  --export-layers        also save each layer's kept pixels as Rad1_Min45_Layer_000.bmp ...\n"
    "                         (32-bit with alpha rising with the layer)\n"
    "  --save-as bmp|jpg|png|gif  format of the views and the depth picture\n"
    "  --ply FILE             instead of the views, the interactive run's point cloud as a PLY file\n"
    "                         (binary little-endian; x, y in pixels, y upwards, z in image layers,\n"
    "                         first image = 0, deeper = negative; a 3 % border left out, as the\n"
    "                         interactive 3D window saves it); pictures above two million pixels\n"
    "                         are sampled on a coarser grid\n"
    "  --bunch N              with --ply: merge N neighbouring images into one layer, 1..30 (1)\n"
    "  --quiet                no progress on stderr\n"
    "Exit codes: 0 written, 1 a picture could not be read or written (or the sizes differ), 2 bad usage.",
    &runHologramCommand};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("hologram"); }

}  // namespace
