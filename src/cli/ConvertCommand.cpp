// quarnex-cli convert --save-as FORMAT FILE...: loads each picture and writes it beside itself
// with the program's save-as naming (name without extension + the chosen extension).
#include <cstdio>
#include <exception>

#include "app/FileNames.h"
#include "app/ImageFiles.h"
#include "app/Session.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"

namespace {

const qxcli::CommandInfo& self();

int runConvert(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {"yes", "quiet"}, {"save-as"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  const auto format = parser.value("save-as");
  if (!format) return qxcli::usageError(self(), "--save-as is required");
  if (!qxcli::isSaveAsFormat(*format)) return qxcli::usageError(self(), qxcli::kSaveAsFormatError);
  if (parser.positional().empty()) return qxcli::usageError(self(), "no files given");

  qxcli::CliHost host({.answerYes = parser.flag("yes"), .quiet = parser.flag("quiet")});
  return qxcli::forEachFile(self(), parser.positional(), [&](const std::string& path) {
    qx::Session session;
    session.currentFolder = qx::folderPart(path);
    session.naming.saveAsOriginal = false;
    session.naming.saveAsExtension = "." + *format;
    const std::string name = qx::fileNamePart(path);
    const std::string target = session.currentFolder + qx::withoutExtension(name) + session.naming.saveAsExtension;
    // The copy has 8 bits a channel and no alpha: written over its source it would replace a
    // 16-bit or transparent original for good, so --yes does not cover it.
    if (qx::sameFile(target, path)) {
      qxcli::commandFailed(self(), target + " is the original itself; it is not replaced by its converted copy");
      return false;
    }
    qx::loadPicture(session, name);
    if (qx::declinesOverwrite(host, target)) {
      qxcli::commandFailed(self(), target + " exists; not overwritten (--yes overwrites)");
      return false;
    }
    const std::string written = qx::savePicture(session, session.loaded.currentImage, name);
    std::printf("%s\n", (session.currentFolder + written).c_str());
    return true;
  });
}

const qxcli::RegisterCommand reg{
    "convert", "write pictures in another format beside the originals",
    "usage: quarnex-cli convert --save-as bmp|jpg|png|gif [--yes] [--quiet] FILE...\n"
    "Loads each picture (BMP, JPEG, PNG, GIF, TIFF, DNG, CR2, NEF) and writes it in the same\n"
    "folder as its name without the extension + the new one (JPEG quality 90, PNG level 2).\n"
    "  --yes     overwrite existing files (otherwise they are kept and the file counts as failed);\n"
    "            a picture is never converted onto itself\n"
    "  --quiet   no questions or messages on stderr except errors\n"
    "Prints the path of each file written. Exit codes: 0 ok, 1 some file failed, 2 bad usage.",
    &runConvert};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("convert"); }

}  // namespace
