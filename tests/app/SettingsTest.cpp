// Start-up state: the settings file, files from the command line, locale facts, number texts and
// the update-check comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/CrashLog.h"
#include "app/ListCommands.h"
#include "app/Settings.h"
#include "imaging/codecs/ImageIO.h"
#include "support/TestPaths.h"

namespace {
// A missing file yields an empty string.
std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// Reading a settings file that does not exist gives no value. Writing creates the nested config
// folders and stores the folder plus a newline, and writing again replaces the text, so only one
// line remains.
TEST(Settings, FolderLineRoundTripCreatesTheConfigFolder) {
  const auto dir = qxtest::scratchDir("settings_roundtrip");
  const std::string ini = (dir / "config" / "quarnex" / "quarnex.ini").string();
  EXPECT_FALSE(qx::readSettingsFolder(ini).has_value());
  ASSERT_TRUE(qx::writeSettingsFolder(ini, "/photos/bee/"));
  EXPECT_EQ(readAll(ini), "/photos/bee/\n");
  EXPECT_EQ(qx::readSettingsFolder(ini), "/photos/bee/");
  ASSERT_TRUE(qx::writeSettingsFolder(ini, "/x/"));  // truncated, still one line
  EXPECT_EQ(readAll(ini), "/x/\n");
}

// Only picture names are taken (notes.txt is skipped), each one is marked, and the entries replace
// the old ones. The first file sets the folder, and the return value counts the files taken.
TEST(Settings, CommandLineTakesPicturesInOrder) {
  qx::Session s;
  s.list.append({"old.jpg", true});
  const int taken = qx::takeCommandLineFiles(
      s, {"/data/stack/a.jpg", "/data/stack/notes.txt", "/data/stack/B.TIFF", "/other/c.png"});
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(s.currentFolder, "/data/stack/");
  // c.png is listed by its name only; the folder is the first one's.
  EXPECT_EQ(s.list.entries(), (std::vector<qx::ListEntry>{{"a.jpg", true}, {"B.TIFF", true}, {"c.png", true}}));
  EXPECT_EQ(s.markedCount(), 3);
}

// Start-up names every argument it could not open, in one message, and keeps the unreadable
// ones out of the list; names that are no picture names at all are skipped silently as before.
TEST(Settings, CommandLineFilesThatCannotBeOpenedAreNamedAndLeftOut) {
  // checkCommandLineFiles gives one reason per failing argument, in argument order, and removes
  // those entries from the list. A file that is empty or holds text counts as not a picture file,
  // any folder is named as a folder, and notes.txt fails silently.
  const auto dir = qxtest::scratchDir("settings_command_line_checks");
  const auto other = qxtest::scratchDir("settings_command_line_other");
  qx::writeImage(qx::Picture(4, 3), (dir / "good.bmp").string(), qx::ImageFormat::Bmp);
  qx::writeImage(qx::Picture(4, 3), (other / "elsewhere.bmp").string(), qx::ImageFormat::Bmp);
  std::ofstream(dir / "broken.jpg") << "this is no picture";
  std::ofstream(dir / "empty.png");
  // This folder passes the name check, so only the check on disk can catch it.
  std::filesystem::create_directories(dir / "series.jpg");  // a folder that looks like a picture
  std::filesystem::create_directories(dir / "more");
  const auto arg = [&](const std::filesystem::path& p) { return p.string(); };
  const std::vector<std::string> args{arg(dir / "good.bmp"),       arg(dir / "broken.jpg"), arg(dir / "missing.gif"),
                                      arg(dir / "empty.png"),      arg(dir / "series.jpg"), arg(dir / "more"),
                                      arg(other / "elsewhere.bmp"), arg(dir / "notes.txt")};
  qx::Session s;
  qx::takeCommandLineFiles(s, args);
  const std::string message = qx::checkCommandLineFiles(s, args);

  EXPECT_EQ(s.list.entries(), (std::vector<qx::ListEntry>{{"good.bmp", true}}));
  EXPECT_EQ(s.markedCount(), 1);
  EXPECT_EQ(message, "These files of the command line could not be opened:\n" + args[1] +
                         " (not a picture file)\n" + args[2] + " (file not found)\n" + args[3] +
                         " (not a picture file)\n" + args[4] + " (a folder: name the image files in it)\n" +
                         args[5] + " (a folder: name the image files in it)\n" + args[6] +
                         " (not in the folder of the first file)");

  // A folder given first does not decide the list's folder: the first file taken does.
  qx::Session folderFirst;
  // The folder comes first but fails, so the list's folder comes from good.bmp, the first file
  // actually taken.
  const std::vector<std::string> folderThenFile{other.string(), args[0]};
  qx::takeCommandLineFiles(folderFirst, folderThenFile);
  EXPECT_EQ(qx::checkCommandLineFiles(folderFirst, folderThenFile),
            "These files of the command line could not be opened:\n" + other.string() +
                " (a folder: name the image files in it)");
  EXPECT_EQ(folderFirst.list.entries(), (std::vector<qx::ListEntry>{{"good.bmp", true}}));
  EXPECT_EQ(folderFirst.currentFolder, (dir / "").string());

  // When every picture argument opens, the message is empty and nothing is removed.
  qx::Session fine;
  qx::takeCommandLineFiles(fine, {args[0], args[7]});
  EXPECT_EQ(qx::checkCommandLineFiles(fine, {args[0], args[7]}), "");
  EXPECT_EQ(fine.list.count(), 1);
}

// With several picture arguments, initSession lists them, hides the placeholder and uses their
// folder as the last save folder. It returns true for three entries and false for one.
TEST(Settings, InitSessionFromCommandLineSettingsOrProgramPath) {
  const auto dir = qxtest::scratchDir("settings_init");
  qx::AppPaths paths;
  paths.settingsFile = (dir / "quarnex.ini").string();
  paths.programPath = "/opt/quarnex/quarnex";

  qx::Session fromArgs;
  EXPECT_TRUE(qx::initSession(fromArgs, {"/d/a.jpg", "/d/b.jpg", "/d/c.gif", "/d/t.txt"}, paths, '.'));
  EXPECT_EQ(fromArgs.markedCount(), 3);
  EXPECT_EQ(qx::listCaption(fromArgs), "3/0 [X]/[_] files in: /d/");
  EXPECT_FALSE(fromArgs.list.showsPlaceholder());
  EXPECT_EQ(fromArgs.naming.lastSaveFolder, "/d/");

  qx::Session single;
  EXPECT_FALSE(qx::initSession(single, {"/d/a.jpg"}, paths, '.'));  // one entry: caption unchanged
  EXPECT_EQ(single.markedCount(), 1);

  // Without arguments or a settings file, the current folder falls back to the program path. A
  // comma separator sets decimalComma and selects the help page ending in _d, while a point
  // selects _e.
  qx::Session noIni;
  EXPECT_FALSE(qx::initSession(noIni, {}, paths, ','));
  EXPECT_EQ(noIni.currentFolder, "/opt/quarnex/quarnex");
  EXPECT_TRUE(noIni.list.empty());
  EXPECT_TRUE(noIni.list.showsPlaceholder());
  EXPECT_TRUE(noIni.locale.decimalComma);
  EXPECT_EQ(qx::helpPageName(noIni.locale), "form1_d.htm");

  // With a settings file, its folder becomes the current folder, and naming starts with "asis" and
  // the "qn" prefix.
  qx::writeSettingsFolder(paths.settingsFile, "/last/folder/");
  qx::Session withIni;
  qx::initSession(withIni, {}, paths, '.');
  EXPECT_EQ(withIni.currentFolder, "/last/folder/");
  EXPECT_EQ(qx::helpPageName(withIni.locale), "form1_e.htm");
  EXPECT_EQ(withIni.naming.saveAsExtension, "asis");
  EXPECT_EQ(withIni.naming.resultPrefix, "qn");
}

// The settings and site files go under XDG_CONFIG_HOME/quarnex and the crash log under
// XDG_DATA_HOME/quarnex. The trailing slash of "/dat/" does not lead to a doubled slash, and both
// variables are restored afterwards.
TEST(Settings, UserPathsFollowTheXdgFolders) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* data = std::getenv("XDG_DATA_HOME");
  const std::string keptConfig = config ? config : "", keptData = data ? data : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  setenv("XDG_DATA_HOME", "/dat/", 1);
  const qx::AppPaths p = qx::userAppPaths("/usr/bin/quarnex");
  EXPECT_EQ(p.settingsFile, "/cfg/quarnex/quarnex.ini");
  EXPECT_EQ(p.crashLogFile, "/dat/quarnex/quarnex_crashlog.txt");
  EXPECT_EQ(p.localSettingsFile, "/cfg/quarnex/quarnex_site.ini");
  EXPECT_EQ(p.programPath, "/usr/bin/quarnex");
  if (config) setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
  if (data) setenv("XDG_DATA_HOME", keptData.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

// Keys and values are trimmed, lines starting with ';' are ignored, and a missing key or file
// gives no value. max_picture_mb counts MiB, so 64 gives 64 shifted left by 20. The invalid values
// in the loop leave the machine default in place, which is at least 512 MiB.
TEST(Settings, LocalSettingsSetThePictureLimitOfEveryReader) {
  const auto dir = qxtest::scratchDir("settings_local");
  const std::string ini = (dir / "quarnex_site.ini").string();
  std::ofstream(ini) << "[General]\n; max_picture_mb=1\nsite = https://example.org/ \nmax_picture_mb = 64\n";
  EXPECT_EQ(qx::readLocalSetting(ini, "site"), "https://example.org/");
  EXPECT_EQ(qx::readLocalSetting(ini, "max_picture_mb"), "64");
  EXPECT_FALSE(qx::readLocalSetting(ini, "other").has_value());
  EXPECT_FALSE(qx::readLocalSetting((dir / "missing.ini").string(), "site").has_value());

  const std::uint64_t machineShare = qx::DecodeLimits{}.maxPictureBytes;
  EXPECT_GE(machineShare, 512ull << 20);
  qx::applyLocalSettings(ini);
  EXPECT_EQ(qx::DecodeLimits{}.maxPictureBytes, 64ull << 20);
  for (const char* bad : {"0", "-5", "lots", "12abc", ""}) {
    qx::setDefaultMaxPictureBytes(0);
    std::ofstream(ini) << "max_picture_mb=" << bad << "\n";
    qx::applyLocalSettings(ini);
    EXPECT_EQ(qx::DecodeLimits{}.maxPictureBytes, machineShare) << bad;
  }
  // The test ends with the same reset call it makes before each invalid value.
  qx::setDefaultMaxPictureBytes(0);
}

// With true, every point becomes a comma; with false, every comma becomes a point; an empty text
// stays empty.
TEST(Settings, NormaliseDecimal) {
  EXPECT_EQ(qx::NormaliseDecimal("1.5,2.25", true), "1,5,2,25");
  EXPECT_EQ(qx::NormaliseDecimal("1,5,2.25", false), "1.5.2.25");
  EXPECT_EQ(qx::NormaliseDecimal("", true), "");
}

// The comparison is plain string order, so "2027" is newer than any code starting with "2026",
// while a shorter prefix of the code is not newer.
TEST(Settings, UpdateCheckComparesAsPlainStrings) {
  EXPECT_FALSE(qx::isNewerVersion("20261107"));
  EXPECT_TRUE(qx::isNewerVersion("20261108"));
  EXPECT_TRUE(qx::isNewerVersion("2027"));      // a later year alone
  EXPECT_FALSE(qx::isNewerVersion("2026110"));  // a prefix of the code
  EXPECT_FALSE(qx::isNewerVersion("0"));        // nothing arrived
  EXPECT_EQ(qx::newVersionMessage("https://example.org"),
            "New free version of QUARNEX available! Please\ndownload from https://example.org as soon as possible.");
}

// A log line holds the zero-padded date and time, then the tag in brackets, then the message, with
// two spaces between each part. alignCrashMessage builds "Bild=" followed by the file name and the
// exception's type and text.
TEST(CrashLog, LineFormatAndAppending) {
  qx::LocalTime t;
  t.year = 2026;
  t.month = 3;
  t.day = 7;
  t.hour = 9;
  t.minute = 4;
  t.second = 5;
  EXPECT_EQ(qx::crashLogLine(t, "F6-align", "Bild=a.jpg  x: y"), "2026-03-07 09:04:05  [F6-align]  Bild=a.jpg  x: y");

  // appendCrashLog creates the missing data folder, adds one line per call, and throws nothing
  // when the path cannot be written.
  const auto dir = qxtest::scratchDir("crashlog");
  const std::string log = (dir / "data" / "quarnex_crashlog.txt").string();
  const std::runtime_error error("disk full");
  qx::appendCrashLog(log, "F6-align", qx::alignCrashMessage("IMG_1.jpg", error));
  qx::appendCrashLog(log, "F6-align", "second");
  const std::string text = readAll(log);
  EXPECT_NE(text.find("  [F6-align]  Bild=IMG_1.jpg  std::runtime_error: disk full\n"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  // An unwritable place is skipped silently.
  qx::appendCrashLog("/proc/quarnex/none.txt", "F6-align", "x");
}
