// quarnex-cli frame FILE...: draws pictures centred into a larger frame, as "Draw image(s) into a
// larger frame" does with the marked images.
#include <cstdio>
#include <exception>

#include "app/FileNames.h"
#include "app/ImageFiles.h"
#include "cli/CliHost.h"
#include "cli/DrawingOptions.h"
#include "cli/ListSession.h"
#include "retouch/BrushColour.h"
#include "retouch/EditNames.h"
#include "retouch/SaveDrawing.h"

namespace {

// Declared ahead because runFrame reports through the command entry, which is defined only after
// the registration below.
const qxcli::CommandInfo& self();

int runFrame(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {"quiet"}, {"width", "height", "colour", "save-as"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  std::string error;
  // The colour is checked before any file is listed or loaded, so a bad --colour exits with usage
  // status at once.
  const qx::Bgr colour = qxcli::colourOption(parser, "colour", qx::kDefaultFrameColour, error);
  if (!error.empty()) return qxcli::usageError(self(), error);
  if (parser.positional().empty()) return qxcli::usageError(self(), "no files given");

  qx::Session session;
  if (const std::string e = qxcli::fillListWithFiles(session, parser.positional()); !e.empty())
    return qxcli::usageError(self(), e);
  if (const std::string e = qxcli::applySaveAs(session, parser); !e.empty()) return qxcli::usageError(self(), e);
  // The first picture is the one "on show": it sets the default size and the offset for all.
  qx::Picture shown;
  // Only this first load is caught here, and its failure fails the whole run, since the default
  // size and the offset for every picture come from it.
  try {
    qx::loadPicture(session, session.list.name(0), shown);
  } catch (const std::exception& e) {
    return qxcli::commandFailed(self(), e.what());
  }
  // Both sizes share one error string and intOption keeps only the first message, so with two bad
  // values only --width is named; a 640 by 480 first picture gives a default frame of 740 by 580.
  const int width = qxcli::intOption(parser, "width", shown.width() + 100, 1, 65535, error);
  const int height = qxcli::intOption(parser, "height", shown.height() + 100, 1, 65535, error);
  if (!error.empty()) return qxcli::usageError(self(), error);
  // frameHolds decides whether the first picture fits the frame; when it does not,
  // frameTooSmallMessage supplies the text and the exit is a usage error.
  if (!qx::frameHolds(shown.width(), shown.height(), width, height))
    return qxcli::usageError(self(), qx::frameTooSmallMessage(width, height, shown.width(), shown.height()));
  // A frame copy is "qn" + the name without its extension + the effective extension, so b.bmp
  // gives "qnb" plus that extension; a clashing file is unmarked and reported, and the others are
  // still drawn.
  const std::vector<std::string> refused = qxcli::keepInputsSafe(session, [&](const std::string& name) {
    return qx::withoutExtension("qn" + name) + qx::effectiveSaveExtension(session.naming, name);
  });
  for (const std::string& r : refused) qxcli::commandFailed(self(), r);

  // The host gets session.job so its progress lines show the running job's label.
  qxcli::CliHost host({.quiet = parser.flag("quiet")}, &session.job);
  qx::DrawingOutcome out;
  qx::drawMarkedIntoLargerFrame(session, host, shown, width, height, colour, &out);
  for (const std::string& saved : out.saved) std::printf("%s\n", session.pathOf(saved).c_str());
  // The run counts as failed when any drawing failed or any file was left out by the clash check,
  // even though the other copies were written and their paths printed.
  return out.failed.empty() && refused.empty() ? qxcli::kExitOk : qxcli::kExitFailed;
}

const qxcli::RegisterCommand reg{
    "frame", "draw pictures centred into a larger frame",
    "usage: quarnex-cli frame [options] FILE...\n"
    "Writes each picture inside a frame of the new size as \"qn\" + its name, beside it. All are\n"
    "placed at the offset that centres the first picture ((new - old + 1) / 2 each way).\n"
    "  --width N         new width (default the first picture's width + 100)\n"
    "  --height N        new height (default the first picture's height + 100)\n"
    "  --colour R,G,B    frame colour, or one colour value R + 256 G + 65536 B\n"
    "                    (default 8421631, a light red: 255,128,128)\n"
    "  --save-as FORMAT  bmp, jpg, png or gif instead of the first file's format\n"
    "  --quiet           no progress or messages except errors\n"
    "A frame smaller than the first picture is refused. Prints the paths written.\n"
    "Exit codes: 0 ok, 1 some file failed, 2 bad usage.",
    &runFrame};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("frame"); }

}  // namespace
