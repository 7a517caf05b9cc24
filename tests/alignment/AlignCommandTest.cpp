// The align command end to end on small PNG series in a scratch folder: which files are written,
// how the list changes, chain errors, stopping, and the quick test on real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AlignFixtures.h"
#include "alignment/AlignCommand.h"
#include "alignment/AlignTasks.h"
#include "alignment/QuickTest.h"
#include "imaging/codecs/ImageIO.h"
#include "support/ListRows.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

using namespace qx;
using qxtest::listRow;
using qxtest::listRows;
namespace fs = std::filesystem;

namespace {
constexpr int kW = 320, kH = 240;

// A series in a scratch folder: entry i is "e<i>.png", a crop of the photo moved by (4 i, -2 i)
// pixels, so neighbours differ by a small shift that the half-size measurement can represent. `marks` gives "X" / "_" per entry; a "!" entry
// is marked but its file is not a picture.
struct Series {
  fs::path dir;
  Session session;
  qxtest::TestHost host;

  Series(const std::string& name, const std::string& marks) {
    dir = qxtest::scratchDir("align_" + name);
    session.currentFolder = dir.string() + "/";
    session.paths.crashLogFile = (dir / "log" / "quarnex_crashlog.txt").string();
    for (std::size_t i = 0; i < marks.size(); ++i) {
      const std::string file = "e" + std::to_string(i) + ".png";
      if (marks[i] == '!') {
        std::ofstream(dir / file) << "this is not a picture";
      } else {
        const int k = static_cast<int>(i);
        writeImage(qxtest::crop(qxtest::samplePhoto(), 800 + 4 * k, 600 - 2 * k, kW, kH), (dir / file).string(),
                   ImageFormat::Png);
      }
      session.list.append({file, marks[i] != '_'});
    }
  }
  bool exists(const std::string& file) const { return fs::exists(dir / file); }
  Picture read(const std::string& file) const { return readImage((dir / file).string()); }
  std::string crashLog() const {
    std::ifstream in(session.paths.crashLogFile);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<ListEntry> entries() const { return session.list.entries(); }
};

AlignOptions shiftOnly() { return {false, false}; }
}  // namespace

TEST(AlignCommand, FiveMarkedEntriesAreAllReplacedByAlignedFiles) {
  Series s("five", "XXXXX");
  const AlignCommandResult r = doAlignmentClicked(s.session, s.host, shiftOnly());
  EXPECT_TRUE(r.completed);
  EXPECT_TRUE(r.chainError.empty());
  s.host.drainPosted();
  EXPECT_EQ(s.entries(), listRows({"[X] xye0.png", "[X] xye1.png", "[X] xye2.png", "[X] xye3.png",
                                                   "[X] xye4.png"}));
  // The third image is the reference: written unchanged. The others are aligned onto it, to
  // within a full-size pixel (the command measures at half size).
  EXPECT_TRUE(s.read("xye2.png") == s.read("e2.png"));
  const Picture ref = s.read("e2.png");
  for (const char* f : {"e0.png", "e1.png", "e3.png", "e4.png"}) {
    const double before = qxtest::meanAbsDiff(s.read(f), ref, 40);
    const double after = qxtest::meanAbsDiff(s.read(std::string("xy") + f), ref, 40);
    EXPECT_LT(after, before / 2) << f << ": " << before << " -> " << after;
  }
  EXPECT_EQ(s.session.alignDiag.imagesFinished.load(), 4);
  EXPECT_EQ(s.session.alignDiag.loadingNow.load() + s.session.alignDiag.aligningNow.load() +
                s.session.alignDiag.savingNow.load(),
            0);
  EXPECT_STREQ(s.session.alignDiag.chainUpper.load(), "Completed");
  EXPECT_STREQ(s.session.alignDiag.chainLower.load(), "Completed");
  EXPECT_FALSE(s.session.stack.stackValid);
  EXPECT_EQ(s.host.resultCaptions.back(), kAlignDoneCaption);
  EXPECT_EQ(s.host.jobsStarted, 1);
  EXPECT_EQ(s.host.jobsReady, 1);
  EXPECT_TRUE(s.host.messages.empty());
  EXPECT_FALSE(AlignTasksRunning());
}

TEST(AlignCommand, ReferenceIsTheEntryAboveTheCountedOneAndUnmarkedEntriesAreSkipped) {
  struct Case {
    std::string marks;
    std::vector<ListEntry> want;
  };
  const std::vector<Case> cases = {
      // Four marked: the second is the reference.
      {"XXXX", listRows({"[X] xye0.png", "[X] xye1.png", "[X] xye2.png", "[X] xye3.png"})},
      // The unmarked entry directly above the counted one becomes the (marked) reference.
      {"XX_XX", listRows({"[X] xye0.png", "[X] xye1.png", "[X] xye2.png", "[X] xye3.png", "[X] xye4.png"})},
      // Unmarked entries inside the chains keep their text and get no file.
      {"X_XXX_X", listRows({"[X] xye0.png", "[_] e1.png", "[X] xye2.png", "[X] xye3.png", "[X] xye4.png", "[_] e5.png",
                   "[X] xye6.png"})},
  };
  for (const Case& c : cases) {
    Series s("ref" + std::to_string(c.marks.size()), c.marks);
    EXPECT_TRUE(doAlignmentClicked(s.session, s.host, shiftOnly()).completed) << c.marks;
    s.host.drainPosted();
    EXPECT_EQ(s.entries(), c.want) << c.marks;
    for (std::size_t i = 0; i < c.marks.size(); ++i) {
      const bool aligned = c.want[i].marked && c.want[i].name.rfind("xy", 0) == 0;
      EXPECT_EQ(s.exists("xye" + std::to_string(i) + ".png"), aligned) << c.marks << i;
    }
  }
  Series four("refcheck", "XXXX");
  doAlignmentClicked(four.session, four.host, shiftOnly());
  EXPECT_TRUE(four.read("xye1.png") == four.read("e1.png"));
}

TEST(AlignCommand, AnErrorEndsOneChainTheOtherGoesOn) {
  // The upper chain aligns e1, then fails on e0; the lower chain aligns e3 and e4.
  Series s("error", "!XXXX");
  const AlignCommandResult r = doAlignmentClicked(s.session, s.host, AlignOptions{});
  EXPECT_TRUE(r.completed);
  ASSERT_FALSE(r.chainError.empty());
  ASSERT_EQ(s.host.informations.size(), 1u);
  EXPECT_EQ(s.host.informations[0], std::string(kAlignChainErrorPrefix) + r.chainError);
  EXPECT_NE(r.chainError.find("e0.png"), std::string::npos);
  s.host.drainPosted();
  EXPECT_EQ(s.entries(),
            listRows({"[X] e0.png", "[X] xye1.png", "[X] xye2.png", "[X] xye3.png", "[X] xye4.png"}));
  const std::string log = s.crashLog();
  EXPECT_NE(log.find("  [F6-align]  Bild=e0.png  qx::ImageError: "), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
  EXPECT_STREQ(s.session.alignDiag.chainUpper.load(), "Exception");
  EXPECT_STREQ(s.session.alignDiag.chainLower.load(), "Completed");
  EXPECT_EQ(s.session.alignDiag.imagesFinished.load(), 3);
  EXPECT_EQ(s.session.alignDiag.loadingNow.load(), 0);
  EXPECT_EQ(s.host.resultCaptions.back(), kAlignDoneCaption);
}

TEST(AlignCommand, AnUnreadableReferenceEndsTheCommandBeforeTheChains) {
  Series s("badref", "XX!XX");
  EXPECT_THROW(doAlignmentClicked(s.session, s.host, shiftOnly()), ImageError);
  EXPECT_EQ(s.host.jobsStarted, 0);
  EXPECT_TRUE(s.host.resultCaptions.empty());
  EXPECT_FALSE(s.exists("xye0.png"));
}

TEST(AlignCommand, StopBeforeTheFirstImageKeepsTheUnalignedEntries) {
  Series s("stop", "XXXXX");
  // "Stop image processing" pressed as soon as the job runs: both chains end before their first
  // image; only the reference (replaced before the chains start) has its "xy" file.
  s.host.onProcessEvents = [&](int) { s.session.job.requestStop(); };
  EXPECT_TRUE(doAlignmentClicked(s.session, s.host, shiftOnly()).completed);
  s.host.drainPosted();
  EXPECT_EQ(s.entries(),
            listRows({"[X] e0.png", "[X] e1.png", "[X] xye2.png", "[X] e3.png", "[X] e4.png"}));
  EXPECT_FALSE(s.exists("xye1.png"));
  EXPECT_FALSE(s.exists("xye3.png"));

  // List updates that arrive after the stop are dropped.
  auto update = MakeListboxUpdater(s.session, s.host, 0, {"xye0.png", true});
  update();
  EXPECT_EQ(s.session.list.entry(0), listRow("[X] e0.png"));
  s.session.job.stopRequested = false;
  update();
  EXPECT_EQ(s.session.list.entry(0), listRow("[X] xye0.png"));
}

TEST(AlignCommand, ButtonAndMenuForms) {
  // The button with one marked image only shows its message.
  Series one("one", "X_");
  EXPECT_FALSE(doAlignmentClicked(one.session, one.host, shiftOnly()).completed);
  EXPECT_EQ(one.host.messages, std::vector<std::string>{kMarkTwoImagesMessage});
  EXPECT_FALSE(one.exists("xye0.png"));

  // The menu asks after the quick test; Cancel writes nothing and leaves the list.
  Series menu("menu", "XXX");
  AlignOptions options{true, true};
  int asked = 0;
  auto cancel = [&](const QuickTestResult& test, const AlignOptions& preset) -> std::optional<AlignOptions> {
    ++asked;
    EXPECT_EQ(preset.resize, test.sizePercent >= 0.33);
    EXPECT_EQ(preset.rotation, test.rotationDeg >= 0.33);
    return std::nullopt;
  };
  EXPECT_FALSE(alignMarkedImagesClicked(menu.session, menu.host, options, cancel).completed);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(menu.exists("xye1.png"));
  EXPECT_EQ(menu.entries(), listRows({"[X] e0.png", "[X] e1.png", "[X] e2.png"}));

  // OK stores the chosen corrections and runs the command.
  auto ok = [&](const QuickTestResult&, const AlignOptions&) -> std::optional<AlignOptions> {
    return AlignOptions{false, true};
  };
  EXPECT_TRUE(alignMarkedImagesClicked(menu.session, menu.host, options, ok).completed);
  EXPECT_FALSE(options.resize);
  EXPECT_TRUE(options.rotation);
  EXPECT_TRUE(menu.exists("xye0.png"));
}

TEST(QuickTest, MeasuresThePairNearTheMiddleOfRealFiles) {
  Series s("quick", "XXXXXXXXXX");  // names[4] and names[6]: shifted by (8, -4) full-size pixels
  QuickTestResult r;
  ASSERT_TRUE(QuickAlignTest(s.session, r));
  // Half size: about (4, -2) measured, 1.5 times that in the state: about (6, -3), 6.7 pixels.
  EXPECT_GT(r.shiftPx, 5.0);
  EXPECT_LT(r.shiftPx, 8.5);
  EXPECT_NEAR(r.shiftPercent, r.shiftPx / 400.0 * 100.0, 1e-9);
  EXPECT_GE(r.sizePercent, 0.0);
  EXPECT_GE(r.rotationDeg, 0.0);

  // The hint measures again only when the marked names change.
  AlignHint hint;
  EXPECT_TRUE(hint.refresh(s.session));
  EXPECT_TRUE(hint.measured());
  EXPECT_EQ(hint.text().rfind("Shift: ", 0), 0u);
  EXPECT_TRUE(hint.choice().align);  // ~1.7 % of the diagonal
  EXPECT_FALSE(hint.refresh(s.session));
  s.session.list.setMarked(9, false);
  EXPECT_TRUE(hint.refresh(s.session));

  Series few("quickfew", "X__");
  EXPECT_FALSE(QuickAlignTest(few.session, r));
  EXPECT_EQ(r.shiftPx, 0.0);
  AlignHint empty;
  EXPECT_TRUE(empty.refresh(few.session));
  EXPECT_FALSE(empty.measured());
  EXPECT_TRUE(empty.text().empty());
}

TEST(AlignTasks, WaitingWithoutTasksReturnsAtOnce) {
  qxtest::TestHost host;
  WaitForAlignTasks(host, 3000);
  EXPECT_EQ(host.processEventsCount, 0);
}
