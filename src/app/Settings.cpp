/*
 * Reads and writes the program's start-up facts: the one-line settings file with the last folder,
 * key=value lines of the per-user file, XDG-style paths, the command-line file list, the locale's
 * decimal separator and version comparison. initSession is the entry point that resets the Session
 * and chooses its folder from the command line, the settings file or the program path in that
 * order. checkCommandLineFiles is meant to run after it, taking back out of the list the arguments
 * takeCommandLineFiles accepted only by their name.
 */
#include "app/Settings.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/FileNames.h"
#include "imaging/codecs/ImageIO.h"

namespace qx {

std::optional<std::string> readSettingsFolder(const std::string& settingsFile) {
  std::ifstream in(settingsFile);
  if (!in) return std::nullopt;
  std::string line;
  // An existing but empty file gives an empty folder rather than nothing, so initSession then uses
  // an empty CurrentFolder instead of the program path.
  if (!std::getline(in, line)) return std::string();
  // Drops the carriage return a file written with CRLF line ends leaves on the line.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool writeSettingsFolder(const std::string& settingsFile, const std::string& folder) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(settingsFile).parent_path();
  // A failed folder creation is ignored here; it shows up as the open below failing.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::ofstream out(settingsFile, std::ios::trunc);
  if (!out) return false;
  out << folder << '\n';
  out.flush();
  // Checks the stream state after the flush, so a failed write also returns false.
  return static_cast<bool>(out);
}

namespace {
std::string trimmed(const std::string& text) {
  const std::size_t a = text.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  // Cuts spaces, tabs and carriage returns from both ends: "  a b \r" gives "a b"; an all-blank
  // text gives an empty one.
  return text.substr(a, text.find_last_not_of(" \t\r") - a + 1);
}
}  // namespace

std::optional<std::string> readLocalSetting(const std::string& localSettingsFile, const std::string& key) {
  std::ifstream in(localSettingsFile);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    // Lines without '=' are skipped, which includes [section] lines, so sections are ignored and
    // the first matching key in any section wins.
    if (eq == std::string::npos) continue;
    const std::string name = trimmed(line.substr(0, eq));
    if (!name.empty() && (name[0] == '#' || name[0] == ';')) continue;
    if (name == key) return trimmed(line.substr(eq + 1));
  }
  return std::nullopt;
}

void applyLocalSettings(const std::string& localSettingsFile) {
  const std::optional<std::string> mb = readLocalSetting(localSettingsFile, "max_picture_mb");
  // At most nine digits keeps stoull within range and the shift below within 64 bits; signs,
  // spaces inside or an empty value leave the default limit.
  if (!mb || mb->empty() || mb->size() > 9 || mb->find_first_not_of("0123456789") != std::string::npos) return;
  const std::uint64_t value = std::stoull(*mb);
  // MiB to bytes: "256" gives 256 << 20 = 268435456. A value of 0 is ignored.
  if (value > 0) setDefaultMaxPictureBytes(value << 20);
}

namespace {
std::string xdgFolder(const char* variable, const char* homeRelative) {
  const char* value = std::getenv(variable);
  // Only an absolute variable value is used; a relative one falls back to HOME, and without HOME
  // to "/tmp".
  if (value && value[0] == '/') return withTrailingSeparator(value);
  const char* home = std::getenv("HOME");
  return withTrailingSeparator(home && home[0] ? home : "/tmp") + homeRelative;
}
}  // namespace

AppPaths userAppPaths(const std::string& programPath) {
  AppPaths p;
  p.settingsFile = xdgFolder("XDG_CONFIG_HOME", ".config/") + "quarnex/quarnex.ini";
  p.crashLogFile = xdgFolder("XDG_DATA_HOME", ".local/share/") + "quarnex/quarnex_crashlog.txt";
  p.localSettingsFile = xdgFolder("XDG_CONFIG_HOME", ".config/") + "quarnex/quarnex_site.ini";
  p.programPath = programPath;
  return p;
}

int takeCommandLineFiles(Session& session, const std::vector<std::string>& args) {
  if (args.empty()) return 0;
  session.list.clear();
  std::error_code ec;
  // The folder comes from the first argument even when that one is later skipped as no picture; if
  // making it absolute fails the raw argument is used.
  std::string first = std::filesystem::absolute(args.front(), ec).lexically_normal().string();
  if (ec) first = args.front();
  session.currentFolder = withTrailingSeparator(folderPart(first));
  int taken = 0;
  for (const std::string& arg : args) {
    const std::string name = fileNamePart(arg);
    const std::string lower = toLowerAscii(name);
    bool picture = false;
    // The extension is looked for anywhere in the lower-cased name, so "a.TIFF" and "x.png.txt"
    // are both taken here; the content is checked later by checkCommandLineFiles.
    for (const char* e : {".bmp", ".tif", ".png", ".jpeg", ".jpg", ".gif"})
      if (lower.find(e) != std::string::npos) picture = true;
    if (!picture || name.empty() || !ImageList::nameFits(name)) continue;
    session.list.append({name, true});
    ++taken;
  }
  return taken;
}

namespace {

// Whether the file's first bytes are those of a picture the readers know (a cheap look that
// catches empty files and other files with a picture name; a picture cut short is found when it
// is loaded).
bool looksLikePicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::uint8_t head[16] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // gcount is the number of bytes really read, so an empty or missing file is judged on zero bytes
  // and comes out Unknown.
  return formatFromSignature(head, static_cast<std::size_t>(in.gcount())) != ImageFormat::Unknown;
}

}  // namespace

std::string checkCommandLineFiles(Session& session, const std::vector<std::string>& args) {
  std::string message;
  const auto report = [&](const std::string& arg, const char* reason) {
    // The heading is added only once, before the first reason.
    if (message.empty()) message = "These files of the command line could not be opened:";
    message += "\n" + arg + " (" + reason + ")";
  };
  // One entry per argument: the same name given twice (from two folders) is listed twice.
  const auto unlist = [&](const std::string& name) {
    // Scans from the end and removes one match only, so a name listed twice by two arguments needs
    // two calls.
    for (int i = session.list.count() - 1; i >= 0; --i)
      if (session.list.name(i) == name) {
        session.list.remove(i);
        return;
      }
  };
  const auto absolute = [](const std::string& arg) {
    std::error_code ec;
    return std::filesystem::absolute(arg, ec).lexically_normal();
  };
  const auto taken = [&](const std::string& arg) {
    std::error_code ec;
    return !fileNamePart(arg).empty() && !session.list.isNewEntry(fileNamePart(arg)) &&
           !std::filesystem::is_directory(absolute(arg), ec);
  };
  // The list's folder is that of the first file taken, not of a folder (or a skipped name) given
  // before it.
  for (const std::string& arg : args) {
    if (!taken(arg)) continue;
    // Compared by address: when the first taken argument is the first argument,
    // takeCommandLineFiles already set this folder.
    if (&arg != &args.front()) {
      session.currentFolder = withTrailingSeparator(absolute(arg).parent_path().string());
      session.naming.lastSaveFolder = session.currentFolder;
    }
    break;
  }
  for (const std::string& arg : args) {
    std::error_code ec;
    const std::filesystem::path path = absolute(arg);
    const std::string name = fileNamePart(arg);
    // A folder whose name looks like a picture was listed by takeCommandLineFiles and is taken out
    // again here.
    if (std::filesystem::is_directory(path, ec)) {
      report(arg, "a folder: name the image files in it");
      unlist(name);
      continue;
    }
    if (name.empty() || session.list.isNewEntry(name)) continue;  // not taken: no picture name
    // Reasons are tried in this order and only the first failing one is reported: with "/a/1.jpg"
    // then "/b/2.jpg", the second gets "not in the folder of the first file" whether it exists or
    // not.
    if (withTrailingSeparator(path.parent_path().string()) != session.currentFolder)
      report(arg, "not in the folder of the first file");
    else if (!std::filesystem::exists(path, ec))
      report(arg, "file not found");
    else if (!looksLikePicture(path.string()))
      report(arg, "not a picture file");
    else
      continue;
    unlist(name);
  }
  return message;
}

LocaleState localeFor(char decimalSeparator) {
  LocaleState l;
  l.decimalComma = decimalSeparator != '.';
  l.helpLanguage = l.decimalComma ? 'd' : 'e';
  return l;
}

char userDecimalSeparator() {
  // Only LC_NUMERIC is switched to the user's setting, just long enough to read it.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The name setlocale returns may be overwritten by the next setlocale call, so it is copied
  // before switching.
  const std::string kept = previous ? previous : "C";
  char sep = '.';
  // When the environment's locale cannot be set, '.' is returned.
  if (std::setlocale(LC_NUMERIC, "")) {
    const std::lconv* lc = std::localeconv();
    if (lc && lc->decimal_point && lc->decimal_point[0]) sep = lc->decimal_point[0];
  }
  std::setlocale(LC_NUMERIC, kept.c_str());
  return sep;
}

std::string helpPageName(const LocaleState& locale) { return std::string("form1_") + locale.helpLanguage + ".htm"; }

bool initSession(Session& session, const std::vector<std::string>& args, const AppPaths& paths,
                 char decimalSeparator) {
  session.paths = paths;
  session.options.sortFiles = true;
  session.naming = NamingState{};
  session.view.imageZoom = 100;
  session.currentOperation = Operation::None;
  session.stack.stackValid = session.stack.backgroundValid = false;
  session.stack.resultExists = session.stack.depthMapExists = false;
  session.stack.stackImageCount = 0;
  session.stack.skipCountdown = 0;
  session.job.stopRequested = false;
  const unsigned threads = std::thread::hardware_concurrency();
  // hardware_concurrency may report 0 when unknown; the count is then 1.
  session.job.processorCount = threads > 0 ? static_cast<int>(threads) : 1;
  session.slideShowPosition = 0;
  session.slideShowDirection = 1;

  int taken = 0;
  // The placeholder is shown first; takeCommandLineFiles clears the list when there are arguments.
  session.list.showPlaceholder();
  if (!args.empty()) {
    taken = takeCommandLineFiles(session, args);
  } else if (auto folder = readSettingsFolder(paths.settingsFile)) {
    session.currentFolder = *folder;
  } else {
    session.currentFolder = paths.programPath;
  }
  session.naming.lastSaveFolder = session.currentFolder;
  session.locale = localeFor(decimalSeparator);
  session.job.decimalComma = session.locale.decimalComma;
  // Two or more files from the command line give true; one file or none gives false.
  return taken > 1;
}

std::string NormaliseDecimal(std::string text, bool decimalComma) {
  // With the decimal comma "3.5" becomes "3,5"; without it "3,5" becomes "3.5".
  const char from = decimalComma ? '.' : ',';
  const char to = decimalComma ? ',' : '.';
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

// Plain string order: "20261201" against "20261107" is true, an equal code is false.
bool isNewerVersion(const std::string& downloaded, const std::string& builtIn) { return downloaded > builtIn; }

std::string newVersionMessage(const std::string& siteAddress) {
  return "New free version of QUARNEX available! Please\ndownload from " + siteAddress + " as soon as possible.";
}

}  // namespace qx
