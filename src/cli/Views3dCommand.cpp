// quarnex-cli views3d [options] RESULT RECORD: the 3D views generator ("Go" of the 3D views dialog)
// on a stacked picture and its depth record given as files (quarnex-cli stack --save-depth-record
// writes the record).
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/DecimalText.h"
#include "app/Session.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/ListSession.h"
#include "imaging/codecs/ImageIO.h"
#include "views3d/DepthRecordFile.h"
#include "views3d/HoloCloud.h"
#include "views3d/Views3dFieldValues.h"
#include "views3d/Views3dGenerator.h"

namespace fs = std::filesystem;

namespace {

// Declared ahead so readFields and runViews3dCommand can name the command; it is looked up by name
// on each call.
const qxcli::CommandInfo& self();

// One accepted word of a choice option and the number it stands for.
struct Choice {
  const char* word;
  int value;
};

// The value of an option that names one of `choices`; nullopt (with `error` set) for another word.
std::optional<int> choose(const qxcli::ArgParser& parser, const std::string& option, const std::vector<Choice>& choices,
                          int fallback, std::string& error) {
  // An absent option gives `fallback` unchecked, so a caller can pass a value outside `choices` to
  // detect absence.
  const std::optional<std::string> text = parser.value(option);
  if (!text) return fallback;
  std::string words;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (*text == choices[i].word) return choices[i].value;
    // Builds the list for the message, e.g. choices a, b, c give "a, b or c": nothing before the
    // first word, " or " before the last, ", " otherwise.
    words += i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ";
    words += choices[i].word;
  }
  error = "--" + option + " must be " + words;
  return std::nullopt;
}

enum Layout { kSingle, kAnaglyph, kSbs, kOverUnder, kPanel, kTwo, kGif };

// The dialog's fields from the options; the texts go into the fields as given, so the file names
// carry them as the dialog's would. Returns an error text for bad usage.
std::string readFields(const qxcli::ArgParser& parser, qx::Views3dFields& fields, qx::Session& session,
                       qx::Views3dContext& context) {
  std::string error;
  // The fallback -1 marks a missing --layout, which is refused on the next check.
  const std::optional<int> layout = choose(parser, "layout",
                                           {{"single", kSingle}, {"anaglyph", kAnaglyph}, {"sbs", kSbs},
                                            {"overunder", kOverUnder}, {"panel", kPanel}, {"two", kTwo}, {"gif", kGif}},
                                           -1, error);
  if (!layout) return error;
  if (*layout < 0) return "--layout is required";
  const std::optional<int> order = choose(parser, "order", {{"rl", 0}, {"lr", 1}}, 0, error);
  if (!order) return error;
  const std::optional<int> panels = choose(parser, "panels", {{"2", 2}, {"3", 3}}, 2, error);
  if (!panels) return error;
  // --panels defaults to 2, so only an explicit 3 with another layout is refused.
  if (*panels == 3 && *layout != kSbs) return "--panels 3 goes with --layout sbs only";
  // Order "rl" (value 0, the default) puts the right view first.
  const bool rl = *order == 0;

  fields.interactive = false;
  fields.method = qx::Views3dMethod::Projection;
  // Every layout but single is stereo; overunder reuses the RL or LR layout and is told apart by
  // the overUnder flag.
  fields.stereo = *layout != kSingle;
  fields.overUnder = *layout == kOverUnder;
  // Single leaves fields.layout as it was, since stereo is off.
  switch (*layout) {
    case kAnaglyph: fields.layout = qx::StereoLayout::Anaglyph; break;
    case kSbs:
      fields.layout = *panels == 3 ? (rl ? qx::StereoLayout::RLR : qx::StereoLayout::LRL)
                                   : (rl ? qx::StereoLayout::RL : qx::StereoLayout::LR);
      break;
    case kOverUnder: fields.layout = rl ? qx::StereoLayout::RL : qx::StereoLayout::LR; break;
    case kPanel: fields.layout = qx::StereoLayout::Panel; break;
    case kTwo: fields.layout = qx::StereoLayout::TwoFiles; break;
    case kGif: fields.layout = qx::StereoLayout::RockingGif; break;
    default: break;
  }

  // Angles: one wrap into 0..360 as the dialog's checknumbers does, so -360 <= angle < 720.
  for (auto [option, field] : {std::pair{"x", &fields.x}, std::pair{"y", &fields.y}, std::pair{"z", &fields.z}}) {
    const std::optional<std::string> text = parser.value(option);
    if (!text) continue;
    try {
      const double v = qx::fieldNumber(*text, std::string("--") + option);
      if (v < -360 || v >= 720) return std::string("--") + option + " must be an angle from -360 to below 720 degrees";
    } catch (const qx::Views3dFieldError& e) {
      return e.what();
    }
    *field = *text;
  }
  // These texts are stored unchecked here; readPassValues below rejects bad numbers among them.
  const std::map<std::string, std::string*> texts = {
      {"zaxis", &fields.zAxis},         {"seam", &fields.seam},         {"perspective", &fields.perspective},
      {"viewing-angle", &fields.viewingAngle}, {"distance", &fields.distance}, {"step", &fields.step}};
  for (const auto& [option, field] : texts)
    if (auto text = parser.value(option)) *field = *text;

  const std::optional<int> background = choose(parser, "background", {{"mean", 0}, {"colour", 1}}, 0, error);
  if (!background) return error;
  fields.background = *background == 1 ? qx::ProjectionBackground::Colour : qx::ProjectionBackground::Mean;
  if (auto colour = parser.value("colour")) {
    // Checking length and digits first means stoul cannot throw and the value fits in 24 bits.
    if (colour->size() != 6 || colour->find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      return "--colour must be six hexadecimal digits RRGGBB";
    const unsigned long rgb = std::stoul(*colour, nullptr, 16);
    // Example: "C0C0C0" gives 0xC0C0C0; the shifts and casts give red, green and blue 192 each.
    fields.backgroundColour = qx::Rgb{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                      static_cast<std::uint8_t>(rgb)};
  }
  fields.meanDepth = parser.flag("mid") ? qx::MeanBackgroundDepth::Mid : qx::MeanBackgroundDepth::Bottom;
  fields.relief = parser.flag("relief");

  const std::optional<int> anaglyph =
      choose(parser, "anaglyph", {{"full", 0}, {"half", 1}, {"dubois", 2}, {"spm", 3}}, 3, error);
  if (!anaglyph) return error;
  // The anaglyph mode goes into the session's options, not the fields; values 0 to 3 are cast
  // straight to qx::AnaglyphMode.
  session.options.anaglyphMode = static_cast<qx::AnaglyphMode>(*anaglyph);

  // The raw text goes into repeats before it is checked. "0" turns stepwise off again, giving one
  // view.
  if (auto steps = parser.value("steps")) {
    fields.stepwise = true;
    fields.repeats = *steps;
    const std::optional<int> n = qx::trimmedFieldInteger(*steps);
    if (!n || *n < 0 || *n > 9999) return "--steps must be a number of further steps from 0 to 9999";
    fields.stepwise = *n > 0;
  }
  const std::optional<int> axis = choose(parser, "axis", {{"x", 0}, {"y", 1}, {"z", 2}}, 1, error);
  if (!axis) return error;
  fields.axis = static_cast<qx::RotationAxis>(*axis);

  if (auto threshold = parser.value("threshold")) {
    const std::optional<int> t = qx::trimmedFieldInteger(*threshold);
    if (!t || *t < 0 || *t > 255) return "--threshold must be a number from 0 to 255";
    // The threshold is range-checked as a whole number, but the context keeps the text as given.
    context.minContrastText = *threshold;
  }
  const std::optional<int> format =
      choose(parser, "format", {{"jpg", 0}, {"png", 1}, {"bmp", 2}, {"gif", 3}}, 0, error);
  if (!format) return error;
  // Indexed by the --format value, whose words are listed in the same order.
  static const char* const kExtensions[] = {".jpg", ".png", ".bmp", ".gif"};
  // Turning off the keep-the-original-format choice makes the extension below apply.
  session.naming.saveAsOriginal = false;
  session.naming.saveAsExtension = kExtensions[*format];
  if (auto ms = parser.value("gif-ms")) {
    const std::optional<int> v = qx::trimmedFieldInteger(*ms);
    // No upper limit here; only negatives and non-numbers are refused.
    if (!v || *v < 0) return "--gif-ms must be a whole number of milliseconds (0 or more)";
    context.gifDisplayMs = *v;
  }
  // Every number field read now, so a bad one is a usage error before anything is read or written.
  try {
    // Parses every number field at once; a failure is caught and reported as usage before any file
    // is read.
    qx::readPassValues(fields, fields.stereo);
  } catch (const qx::Views3dFieldError& e) {
    // The message names the dialog's field; the option is named too.
    static const std::map<std::string, std::string> kOptions = {
        {"Length of Z axis", "--zaxis"}, {"Enlarge pixel depth", "--seam"}, {"Perspective (%)", "--perspective"},
        {"Viewing angle", "--viewing-angle"}, {"Distance", "--distance"}, {"Feed rate", "--step"},
        {"Repeats", "--steps"}};
    const std::string message = e.what();
    for (const auto& [field, option] : kOptions)
      if (message.rfind(field + ":", 0) == 0) return option + " (" + field + ")" + message.substr(field.size());
    return message;
  }
  // An empty text means no usage error.
  return {};
}

int runViews3dCommand(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {"mid", "relief", "quiet"},
                                {"layout", "out-dir", "x", "y", "z", "zaxis", "seam", "perspective", "viewing-angle",
                                 "distance", "order", "panels", "background", "colour", "background-image",
                                 "anaglyph", "steps", "step", "axis", "threshold", "format", "gif-ms"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  // Exactly two files: the stacked picture, then its depth record.
  if (parser.positional().size() != 2) return qxcli::usageError(self(), "give the stacked picture and its depth record");

  qx::Session session;
  qx::Views3dFields fields;
  qx::Views3dContext context;
  // Options are checked before any file is opened, so bad usage exits 2 without reading anything.
  if (std::string error = readFields(parser, fields, session, context); !error.empty())
    return qxcli::usageError(self(), error);

  const fs::path resultPath = parser.positional()[0];
  const fs::path recordPath = parser.positional()[1];
  // A bare RESULT file name has an empty parent folder, which becomes "." on the next line.
  fs::path outDir = parser.value("out-dir") ? fs::path(*parser.value("out-dir")) : resultPath.parent_path();
  if (outDir.empty()) outDir = ".";
  std::error_code ec;
  // The error_code overload makes a failing check return false instead of throwing.
  if (!fs::is_directory(outDir, ec)) return qxcli::usageError(self(), "--out-dir " + outDir.string() + " is not a folder");
  // The folder is stored absolute, normalised, and ending in '/'.
  session.currentFolder = fs::absolute(outDir).lexically_normal().string();
  if (session.currentFolder.back() != '/') session.currentFolder += '/';

  qx::StackRecords& stack = session.stack;
  try {
    // Any read error ends the command with exit 1 before anything is written.
    stack.resultImage = qx::readImage(resultPath.string(), session.decodeLimits);
    stack.depthRecord = qx::readImage(recordPath.string(), session.decodeLimits);
    if (auto background = parser.value("background-image"))
      stack.backgroundImage = qx::readImage(*background, session.decodeLimits);
    else
      stack.backgroundImage = stack.resultImage;
  } catch (const std::exception& e) {
    return qxcli::commandFailed(self(), e.what());
  }
  // The record must match the picture pixel for pixel; a mismatch fails before anything is
  // written.
  if (stack.depthRecord.width() != stack.resultImage.width() || stack.depthRecord.height() != stack.resultImage.height())
    return qxcli::commandFailed(self(), "the depth record " + recordPath.string() + " (" +
                                            std::to_string(stack.depthRecord.width()) + " x " +
                                            std::to_string(stack.depthRecord.height()) + ") does not match the picture (" +
                                            std::to_string(stack.resultImage.width()) + " x " +
                                            std::to_string(stack.resultImage.height()) + "); nothing written");
  stack.depthMapImage = qx::depthMapFromRecord(stack.depthRecord);
  stack.resultExists = true;
  stack.depthMapExists = true;

  qxcli::CliHost host({.quiet = parser.flag("quiet")}, &session.job);
  qx::Views3dDisplay display;  // no windows
  // The list entries before the run; addedFiles compares against them to find the paths to print.
  const std::vector<qx::ListEntry> before = session.list.entries();
  qx::HoloCloud cloud;  // filled by interactive hologram runs only, never by projections
  // A false result exits 1 and prints no paths.
  if (!qx::runViews3d(session, host, display, fields, context, cloud)) return qxcli::kExitFailed;
  for (const std::string& path : qxcli::addedFiles(session, before)) std::printf("%s\n", path.c_str());
  return qxcli::kExitOk;
}

// Registered during static initialisation under the name self() looks up.
const qxcli::RegisterCommand reg{
    "views3d", "make 3D views (stereo pairs, anaglyphs, rocking GIFs) of a stacked picture and its depth record",
    "usage: quarnex-cli views3d --layout LAYOUT [options] RESULT RECORD\n"
    "Renders the stacked picture RESULT, lifted by its depth record RECORD (a lossless picture of the\n"
    "same size, red = depth value, blue = score, as quarnex-cli stack --save-depth-record writes it),\n"
    "as the 3D views dialog does, writes the views under the dialog's names (e.g.\n"
    "qnRL_zax40_pd1_vie3_x0_y0_z0.jpg) and prints each path written.\n"
    "  --layout L          single (one view, no stereo), anaglyph (red-cyan), sbs (side by side),\n"
    "                      overunder, panel (combined R-L + L-R), two (two files), gif (rocking GIF;\n"
    "                      its two frames are written, then moved to the trash, as the program does)\n"
    "  --order rl|lr       which view comes first with sbs and overunder (rl): sbs rl = [RL],\n"
    "                      overunder rl = [RL] with [--] (RoL_, left view on top)\n"
    "  --panels 2|3        with sbs: 3 gives the three-panel [RLR] (order rl) or [LRL] (order lr) (2)\n"
    "  --out-dir DIR       folder for the views (the folder of RESULT)\n"
    "  --x A, --y A, --z A rotation angles in degrees, -360 to below 720 (0); wrapped once into\n"
    "                      0..360 as the dialog does (-30 -> 330, 700 -> 340)\n"
    "  --zaxis N           length of the Z axis in % of the picture height (40)\n"
    "  --seam N            enlarge pixel depth, 0 to 100 (1)\n"
    "  --perspective P     perspective in % (0)\n"
    "  --viewing-angle A   angle between the two views in degrees (3)\n"
    "  --distance N        horizontal shift of the two views in pixels (0)\n"
    "  --background B      mean (the canvas is the background picture) or colour (mean)\n"
    "  --background-image FILE  the stack background for mean (the stacked picture itself)\n"
    "  --colour RRGGBB     background colour for colour (C0C0C0)\n"
    "  --mid               with mean: background pixels at mid depth instead of the bottom\n"
    "  --relief            relief shading (shadow 80, dots 70, structure 40), shaded from the record's\n"
    "                      colour-coded depth; switches to the mid-grey colour background\n"
    "  --anaglyph M        full, half, dubois or spm (Stereo Photo Maker) (spm)\n"
    "  --steps N           stepwise rotation: N further steps (N + 1 views, names _000, _001 ...)\n"
    "  --step DEG          degrees per step (1)\n"
    "  --axis x|y|z        axis the steps turn (y)\n"
    "  --threshold T       minimum score 0..255 of a pixel drawn on the colour background (15)\n"
    "  --format F          jpg, png, bmp or gif (jpg)\n"
    "  --gif-ms MS         display time of each rocking GIF frame in milliseconds (100)\n"
    "  --quiet             no progress on stderr\n"
    "Number options are read as the dialog reads its fields (\".\" and \",\" both decimal separators).\n"
    "Exit codes: 0 written, 1 failed (message on stderr, nothing written), 2 bad usage.",
    &runViews3dCommand};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("views3d"); }

}  // namespace
