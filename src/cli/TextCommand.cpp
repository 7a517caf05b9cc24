// quarnex-cli text FILE...: writes a text on copies of pictures, as the text tool does with
// "Write on all marked images".
#include <cstdio>

#include "cli/CliHost.h"
#include "cli/DrawingOptions.h"
#include "retouch/SaveDrawing.h"
#include "retouch/TextDrawing.h"

namespace {

// Declared ahead so runText can name its own command in messages; the definition looks the command
// up by name on each call.
const qxcli::CommandInfo& self();

// Pixel offset used for the default x and y, and for the default distance of upward text from the
// bottom edge.
constexpr int kMargin = 10;

int runText(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {"quiet", "vertical"}, {"text", "font", "size", "colour", "x", "y", "save-as"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  std::string error;
  qx::TextFont font;
  // The option readers add problems to `error` instead of stopping, so size, colour, x and y are
  // all checked before the single usage error below.
  font.pointSize = qxcli::intOption(parser, "size", 12, 1, 1000, error);
  font.colour = qxcli::colourOption(parser, "colour", {}, error);
  if (const auto family = parser.value("font")) font.family = *family;
  // Whether the user gave either coordinate; vertical text without one has its y worked out per
  // picture from that picture's height.
  const bool placed = parser.value("x") || parser.value("y");
  const int x = qxcli::intOption(parser, "x", kMargin, -65535, 65535, error);
  const int y = qxcli::intOption(parser, "y", kMargin, -65535, 65535, error);
  if (!error.empty()) return qxcli::usageError(self(), error);
  // An absent --text gives the default, but an explicit empty one is refused just below.
  const std::string text = parser.value("text").value_or("QUARNEX ");
  if (text.empty()) return qxcli::usageError(self(), "--text is empty");
  const auto direction = parser.flag("vertical") ? qx::TextDirection::Vertical : qx::TextDirection::Horizontal;
  try {
    // Only resolves the family to prove it exists before any picture is touched; the path found is
    // not kept.
    qx::findFontFile(font.family);
  } catch (const qx::FontError& e) {
    // A bad font the user named is bad usage (exit 2), while a missing default font is a failure
    // of the command (exit 1).
    return parser.value("font") ? qxcli::usageError(self(), e.what()) : qxcli::commandFailed(self(), e.what());
  }
  if (parser.positional().empty()) return qxcli::usageError(self(), "no files given");

  qx::Session session;
  const qxcli::EnhancedCopies copies = qxcli::listFilesForEnhancedCopies(self(), parser, session);
  if (copies.usageExit) return *copies.usageExit;

  qxcli::CliHost host({.quiet = parser.flag("quiet")}, &session.job);
  const qx::DrawingOutcome out = qx::drawOnAllMarked(session, host, qx::DrawingTool::Text, [&](qx::Picture& p) {
    // Upward text starts near the bottom unless placed.
    const int textY = placed || direction == qx::TextDirection::Horizontal ? y : p.height() - 1 - kMargin;
    qx::drawText(p, x, textY, text, font, direction);
  });
  for (const std::string& saved : out.saved) std::printf("%s\n", session.pathOf(saved).c_str());
  // Exit 1 if any picture failed or some given file was left out, even when others were written.
  return out.failed.empty() && !copies.someLeftOut ? qxcli::kExitOk : qxcli::kExitFailed;
}

const qxcli::RegisterCommand reg{
    "text", "write a text on copies of pictures",
    "usage: quarnex-cli text [options] FILE...\n"
    "Writes each picture with the text as \"enh\" + its name (a name that begins with \"enh\" keeps\n"
    "it) in the pictures' format, beside it. The inputs are never replaced.\n"
    "  --text TEXT       the text (default \"QUARNEX \")\n"
    "  --font FAMILY     a family (\"DejaVu Sans\", \"DejaVu Serif\", \"DejaVu Sans Mono\"), a font file\n"
    "                    name looked for in $QUARNEX_FONT_DIR and /usr/share/fonts/truetype/dejavu/,\n"
    "                    or a path to a font file (default DejaVu Sans)\n"
    "  --size PT         font size in points at 96 pixels per inch (default 12)\n"
    "  --colour R,G,B    text colour, or one colour value R + 256 G + 65536 B (default black)\n"
    "  --vertical        the text runs upward from the point\n"
    "  --x N --y N       top-left corner of the text (default 10, 10; vertical: 10 from the bottom)\n"
    "  --save-as FORMAT  bmp, jpg, png or gif instead of the first file's format\n"
    "  --quiet           no messages except errors\n"
    "Prints the paths written. Exit codes: 0 ok, 1 some file failed, 2 bad usage.",
    &runText};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("text"); }

}  // namespace
