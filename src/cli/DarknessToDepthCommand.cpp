// quarnex-cli darkness-to-depth FILE...: turns pictures into colour-coded depth maps, dark pixels
// deep ("Transform darkness -> depth map"), or by their colour detail ("Use as depth map").
#include <cstdio>

#include "app/FileNames.h"
#include "app/ImageFiles.h"
#include "cli/CliHost.h"
#include "cli/ListSession.h"
#include "retouch/DepthConversions.h"
#include "retouch/EditNames.h"

namespace {

// Declared ahead because the run function reports through the command entry, which is defined only
// after the registration below.
const qxcli::CommandInfo& self();

int runDarknessToDepth(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {"quiet", "detail"}, {"save-as"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  if (parser.positional().empty()) return qxcli::usageError(self(), "no files given");
  qx::Session session;
  // A non-empty text from fillListWithFiles or applySaveAs ends the run with a usage error before
  // any picture is read.
  if (const std::string e = qxcli::fillListWithFiles(session, parser.positional()); !e.empty())
    return qxcli::usageError(self(), e);
  if (const std::string e = qxcli::applySaveAs(session, parser); !e.empty()) return qxcli::usageError(self(), e);
  // A copy of the entries, taken before any map is written, so the clash check below compares
  // against the files as they were listed.
  const std::vector<qx::ListEntry> inputs = session.list.entries();

  return qxcli::forEachFile(self(), parser.positional(), [&](const std::string& path) {
    const std::string name = qx::fileNamePart(path);
    // For a.png the target is "qnmap_a" followed by whatever extension effectiveSaveExtension
    // picks for a.png under the session's naming.
    const std::string target = qx::withoutExtension("qnmap_" + name) + qx::effectiveSaveExtension(session.naming, name);
    // A map named like one of the given files would overwrite it, so that file is reported and its
    // lambda returns false without loading anything.
    for (const qx::ListEntry& e : inputs)
      if (e.fileName() == target) {
        qxcli::commandFailed(self(), path + ": its depth map " + target + " would replace an input; not written");
        return false;
      }
    qx::loadPicture(session, name);
    // Both conversions read the picture that loadPicture just put in session.loaded.currentImage;
    // --detail picks useAsDepthMap, otherwise darkness sets the depth.
    const qx::Picture map = parser.flag("detail") ? qx::useAsDepthMap(session, session.loaded.currentImage)
                                                  : qx::darknessToDepthMap(session, session.loaded.currentImage);
    const std::string written = qx::savePicture(session, map, target);
    // Prints pathOf the name savePicture returns, one line per map written.
    std::printf("%s\n", session.pathOf(written).c_str());
    return true;
  });
}

const qxcli::RegisterCommand reg{
    "darkness-to-depth", "turn pictures into colour-coded depth maps",
    "usage: quarnex-cli darkness-to-depth [--detail] [--save-as FORMAT] [--quiet] FILE...\n"
    "Writes the depth map of each picture as \"qnmap_\" + its name, beside it: dark pixels become\n"
    "deep (depth 255 - round((B + G + R) / 3), coloured with the depth palette).\n"
    "  --detail          instead, pixels with a channel at or below 63 carry depth by their green\n"
    "                    excess; pure grey pixels have no detail (as \"Use as depth map\")\n"
    "  --save-as FORMAT  bmp, jpg, png or gif instead of the first file's format\n"
    "Prints the paths written. Exit codes: 0 ok, 1 some file failed, 2 bad usage.",
    &runDarknessToDepth};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("darkness-to-depth"); }

}  // namespace
