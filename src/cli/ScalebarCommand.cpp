// quarnex-cli scalebar FILE...: stamps a scale bar on copies of pictures, as the scale-bar tool
// does with "Apply to all marked images".
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "cli/CliHost.h"
#include "cli/DrawingOptions.h"
#include "retouch/SaveDrawing.h"
#include "retouch/TextDrawing.h"

namespace {

const qxcli::CommandInfo& self();

constexpr int kMargin = 10;  // default distance of the bar from the right and bottom edges

// Default stream formatting, which keeps six significant digits: 2.5 gives "2.5", 10 gives "10",
// and 0.1234567 gives "0.123457".
std::string numberText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

int runScalebar(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {"quiet"},
                                {"width", "height", "colour", "x", "y", "length", "per-unit", "unit", "save-as"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  std::string error;
  // Every option reader shares error, so reading goes on past a bad option and the check below
  // reports the last message.
  qx::ScaleBarSize size{qxcli::intOption(parser, "width", 105, 1, 65535, error),
                        qxcli::intOption(parser, "height", 10, 1, 65535, error)};
  const qx::Bgr colour = qxcli::colourOption(parser, "colour", {}, error);
  // Giving either --x or --y switches to explicit placement, and the other coordinate then
  // defaults to 0 rather than to the margin position: --x 50 alone puts the bar at (50, 0).
  const bool placed = parser.value("x") || parser.value("y");
  const int x = qxcli::intOption(parser, "x", 0, -65535, 65535, error);
  const int y = qxcli::intOption(parser, "y", 0, -65535, 65535, error);
  const auto length = qxcli::positiveOption(parser, "length", error);
  const auto perUnit = qxcli::positiveOption(parser, "per-unit", error);
  if (!error.empty()) return qxcli::usageError(self(), error);
  const auto unit = parser.value("unit");
  std::string label;
  // Any one of the three calibration options switches to a calibrated bar, so --unit alone is
  // rejected below.
  if (length || perUnit || unit) {
    if (!length || !perUnit) return qxcli::usageError(self(), "a calibrated bar needs both --length and --per-unit");
    // An explicit --width would conflict with the calibrated width, which replaces the default
    // width.
    if (parser.value("width")) return qxcli::usageError(self(), "give --width or --length with --per-unit, not both");
    try {
      // The help gives the width as round(L x P): --length 2 --per-unit 52.6 gives 105 pixels. An
      // invalid_argument from the calculation becomes a usage error.
      size.width = qx::calibratedBarWidth(*length, *perUnit);
    } catch (const std::invalid_argument& e) {
      return qxcli::usageError(self(), e.what());
    }
    // The label exists only with --unit. An empty unit leaves just the number, so --length 2 gives
    // "2", while --unit mm gives "2 mm".
    if (unit) label = numberText(*length) + (unit->empty() ? "" : " " + *unit);
  }
  if (!label.empty()) {
    try {
      // The font is looked up once before any file is touched. A missing font therefore fails the
      // command (exit 1) before anything is written.
      qx::findFontFile(qx::TextFont{}.family);
    } catch (const qx::FontError& e) {
      return qxcli::commandFailed(self(), e.what());
    }
  }
  // This check comes after every option has been read, so option errors are reported first.
  if (parser.positional().empty()) return qxcli::usageError(self(), "no files given");

  qx::Session session;
  const qxcli::EnhancedCopies copies = qxcli::listFilesForEnhancedCopies(self(), parser, session);
  // A usage problem found while listing the files ends the command with the exit code it carries.
  if (copies.usageExit) return *copies.usageExit;

  qxcli::CliHost host({.quiet = parser.flag("quiet")}, &session.job);
  const qx::DrawingOutcome out = qx::drawOnAllMarked(session, host, qx::DrawingTool::ScaleBar, [&](qx::Picture& p) {
    // By default the bar keeps kMargin from the right and bottom edges: a 4000-pixel-wide picture
    // with a 105-pixel bar gives barX = 3885. A picture narrower than the bar plus the margin
    // clamps to 0.
    const int barX = placed ? x : std::max(0, p.width() - size.width - kMargin);
    const int barY = placed ? y : std::max(0, p.height() - size.height - kMargin);
    qx::drawScaleBar(p, barX, barY, size, colour, false);
    if (label.empty()) return;
    qx::TextFont font;
    font.colour = colour;
    const qx::TextExtent extent = qx::measureText(label, font);
    // The label stands above the bar, or below it when there is no room above.
    const int above = barY - extent.height - 2;
    qx::drawText(p, barX, above >= 0 ? above : barY + size.height + 2, label, font, qx::TextDirection::Horizontal);
  });
  // The paths of the copies actually saved are printed even when others failed.
  for (const std::string& saved : out.saved) std::printf("%s\n", session.pathOf(saved).c_str());
  // The exit code is 1 when any drawing failed, or when the listing step left some file out, even
  // though the copies that were saved are printed.
  return out.failed.empty() && !copies.someLeftOut ? qxcli::kExitOk : qxcli::kExitFailed;
}

const qxcli::RegisterCommand reg{
    "scalebar", "stamp a scale bar on copies of pictures",
    "usage: quarnex-cli scalebar [options] FILE...\n"
    "Writes each picture with a filled bar as \"enh\" + its name (a name that begins with \"enh\"\n"
    "keeps it) in the pictures' format, beside it. The inputs are never replaced.\n"
    "  --width N         bar width in pixels (default 105)\n"
    "  --height N        bar height in pixels (default 10)\n"
    "  --length L --per-unit P [--unit TEXT]\n"
    "                    a calibrated bar: round(L x P) pixels wide for L units at P pixels per unit;\n"
    "                    with --unit the label \"L TEXT\" (DejaVu Sans, 12 pt) stands above the bar\n"
    "  --colour R,G,B    bar colour, or one colour value R + 256 G + 65536 B (default 0,0,0 black)\n"
    "  --x N --y N       top-left corner of the bar (default 10 pixels from the right and bottom)\n"
    "  --save-as FORMAT  bmp, jpg, png or gif instead of the first file's format\n"
    "  --quiet           no messages except errors\n"
    "Prints the paths written. Exit codes: 0 ok, 1 some file failed, 2 bad usage.",
    &runScalebar};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("scalebar"); }

}  // namespace
