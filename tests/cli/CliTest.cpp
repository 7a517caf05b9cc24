// quarnex-cli's dispatcher, option parsing, host and the info and convert commands, in-process.
#include <gtest/gtest.h>

#include <fstream>

#include "CliRun.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "imaging/codecs/ImageIO.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using qxtest::cli;
using qxtest::CliRun;

// The seed goes into the first channel only, so pictures from different seeds compare unequal.
qx::Picture tiny(int seed) {
  qx::Picture p(5, 3);
  p.fill(static_cast<std::uint8_t>(seed), 100, 200);
  return p;
}

}  // namespace

// With only the program name the dispatcher reports a usage error; --help works both at the top
// level and after a command.
TEST(Cli, DispatcherHelpAndBadUsage) {
  EXPECT_EQ(cli({}).code, qxcli::kExitUsage);
  const CliRun help = cli({"--help"});
  EXPECT_EQ(help.code, qxcli::kExitOk);
  EXPECT_NE(help.out.find("info"), std::string::npos);
  EXPECT_NE(help.out.find("convert"), std::string::npos);
  EXPECT_EQ(cli({"frobnicate"}).code, qxcli::kExitUsage);
  EXPECT_EQ(cli({"info", "--help"}).code, qxcli::kExitOk);
  EXPECT_EQ(cli({"info"}).code, qxcli::kExitUsage);
  // The remaining cases are an unknown option, convert without --save-as, an unsupported format
  // for it and --save-as with no value.
  EXPECT_EQ(cli({"info", "--what", "a.png"}).code, qxcli::kExitUsage);
  EXPECT_EQ(cli({"convert", "a.png"}).code, qxcli::kExitUsage);
  EXPECT_EQ(cli({"convert", "--save-as", "tif", "a.png"}).code, qxcli::kExitUsage);
  EXPECT_EQ(cli({"convert", "--save-as"}).code, qxcli::kExitUsage);
}

TEST(Cli, ArgParserForms) {
  // Value options accept the "--name=value" form; "--" ends option parsing, so the later "--yes"
  // is kept as a positional word in order.
  const qxcli::ArgParser p({"a", "--save-as=png", "--yes", "b", "--", "--yes"}, {"yes"}, {"save-as"});
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.value("save-as"), "png");
  EXPECT_TRUE(p.flag("yes"));
  EXPECT_EQ(p.positional(), (std::vector<std::string>{"a", "b", "--yes"}));
  // A flag given a value with "=" makes the whole parse fail.
  EXPECT_FALSE(qxcli::ArgParser({"--yes=1"}, {"yes"}, {}).ok());
}

TEST(Cli, InfoPrintsSizeAndFormatAndFailsOnBadFiles) {
  const fs::path dir = qxtest::scratchDir("cli_info");
  qx::writeImage(tiny(1), (dir / "a.png").string(), qx::ImageFormat::Png);
  qx::writeImage(tiny(2), (dir / "b.jpg").string(), qx::ImageFormat::Jpeg);
  // A zero-byte file cannot be decoded, so it stands for an unreadable picture.
  std::ofstream(dir / "empty.bmp").close();
  const CliRun ok = cli({"info", (dir / "a.png").string(), (dir / "b.jpg").string()});
  EXPECT_EQ(ok.code, qxcli::kExitOk);
  EXPECT_NE(ok.out.find("a.png: 5 x 3, PNG\n"), std::string::npos);
  EXPECT_NE(ok.out.find("b.jpg: 5 x 3, JPEG\n"), std::string::npos);
  // One bad file makes the exit code failed, but the good file before it is still printed; the
  // error names the bad file on standard error.
  const CliRun bad = cli({"info", (dir / "a.png").string(), (dir / "empty.bmp").string()});
  EXPECT_EQ(bad.code, qxcli::kExitFailed);
  EXPECT_NE(bad.err.find("empty.bmp"), std::string::npos);
  EXPECT_NE(bad.out.find("a.png"), std::string::npos);  // the good file is still reported
  // --max-mb 0 is rejected before any file is read.
  EXPECT_EQ(cli({"info", "--max-mb", "0", (dir / "a.png").string()}).code, qxcli::kExitUsage);
}

TEST(Cli, ConvertWritesBesideTheOriginalAndKeepsExistingFiles) {
  const fs::path dir = qxtest::scratchDir("cli_convert");
  qx::writeImage(tiny(1), (dir / "a.png").string(), qx::ImageFormat::Png);
  std::ofstream(dir / "notes.txt") << "text";
  // The copy gets the input's stem and the new extension in the same folder, and its path is
  // printed.
  const CliRun r = cli({"convert", "--save-as", "bmp", (dir / "a.png").string()});
  EXPECT_EQ(r.code, qxcli::kExitOk);
  EXPECT_EQ(r.out, (dir / "a.bmp").string() + "\n");
  EXPECT_EQ(qx::readImage((dir / "a.bmp").string()), tiny(1));

  // a.png now holds a different picture, so a later overwrite of a.bmp can be told apart from the
  // first copy.
  qx::writeImage(tiny(9), (dir / "a.png").string(), qx::ImageFormat::Png);
  // a.bmp already exists and notes.txt is not a picture; the run ends failed and the existing
  // a.bmp is left alone.
  const CliRun again = cli({"convert", "--save-as", "bmp", (dir / "a.png").string(), (dir / "notes.txt").string()});
  EXPECT_EQ(again.code, qxcli::kExitFailed);
  EXPECT_EQ(qx::readImage((dir / "a.bmp").string()), tiny(1));  // not overwritten without --yes
  EXPECT_NE(again.err.find("cannot load"), std::string::npos);  // notes.txt

  // With --yes the existing copy is replaced by the new content.
  EXPECT_EQ(cli({"convert", "--yes", "--save-as=bmp", (dir / "a.png").string()}).code, qxcli::kExitOk);
  EXPECT_EQ(qx::readImage((dir / "a.bmp").string()), tiny(9));
}

// Converting a picture onto itself would replace the original (perhaps 16-bit or with alpha) by
// an 8-bit copy: refused, with or without --yes, however the path is spelt.
TEST(Cli, ConvertNeverReplacesTheOriginal) {
  const fs::path dir = qxtest::scratchDir("cli_convert_self");
  fs::create_directories(dir / "sub");
  qx::writeImage(tiny(1), (dir / "a.png").string(), qx::ImageFormat::Png);
  const std::string original = qxtest::fileContents(dir / "a.png");
  // The second spelling reaches the same file through sub/.., so the refusal must compare resolved
  // paths, not the strings given.
  for (const std::string& path : {(dir / "a.png").string(), (dir / "sub" / ".." / "a.png").string()}) {
    SCOPED_TRACE(path);
    for (bool yes : {true, false}) {
      std::vector<std::string> words = {"convert", "--save-as", "png", path};
      if (yes) words.insert(words.begin() + 1, "--yes");
      const CliRun r = cli(words);
      EXPECT_EQ(r.code, qxcli::kExitFailed);
      EXPECT_NE(r.err.find("is the original itself"), std::string::npos) << r.err;
      EXPECT_TRUE(r.out.empty());
    }
  }
  // After all four refused runs the original is byte for byte unchanged.
  EXPECT_EQ(qxtest::fileContents(dir / "a.png"), original);
}

TEST(CliHost, AnswersAndTerminalText) {
  using qx::Answer;
  using qx::Buttons;
  // With false, answerFor picks the cautious button (Cancel where offered, otherwise No); with
  // true it picks the affirmative one (Ok or Yes).
  EXPECT_EQ(qxcli::CliHost::answerFor(Buttons::YesNoCancel, false), Answer::Cancel);
  EXPECT_EQ(qxcli::CliHost::answerFor(Buttons::YesNo, false), Answer::No);
  EXPECT_EQ(qxcli::CliHost::answerFor(Buttons::OkCancel, true), Answer::Ok);
  EXPECT_EQ(qxcli::CliHost::answerFor(Buttons::YesCancel, true), Answer::Yes);
  // Both "\n\r" and "\r\n" collapse to a single "\n".
  EXPECT_EQ(qxcli::CliHost::terminalText("a\n\rb\r\nc"), "a\nb\nc");
  qxcli::CliHost host({false, true, false});
  int ran = 0;
  // Posted work has run once after a single processEvents call.
  host.postToMainThread([&] { ++ran; });
  host.processEvents();
  EXPECT_EQ(ran, 1);
}
