// The 3D window's swing animation on a real OpenGL context: the dialog and its checks, playing and
// stopping, and the written GIF, PNG sequence and MP4, read back with gifsicle and ffprobe (the tests
// that need them skip when they are missing). Stops and failures leave no temporary frames behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "imaging/Picture.h"
#include "support/TestPaths.h"
#include "viewer3d/Animation.h"
#include "viewer3d/Camera.h"
#include "viewer3d/ui/AnimationDialog.h"
#include "viewer3d/ui/Viewer3dWindow.h"

// Lets gtest print QString values as quoted text in failed comparisons.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using qx::ui::Viewer3dWindow;

// A small coloured dome as picture and depth record.
void domeModel(int w, int h, qx::Picture& colour, qx::Picture& depth) {
  colour = qx::Picture(w, h);
  depth = qx::Picture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* c = colour.pixel(x, y);
      // Red grows from left to right and green falls from top to bottom, so the colour differs
      // across the model.
      c[0] = static_cast<std::uint8_t>(60 + (x * 150) / w);
      c[1] = static_cast<std::uint8_t>(200 - (y * 100) / h);
      c[2] = 120;
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      std::uint8_t* d = depth.pixel(x, y);
      // Channel 0 is 255 for every pixel; channel 2 grows with the squared distance from the
      // centre, 0 there and 255 at and past the ellipse edge (a corner gives 2, clamped to 1).
      d[0] = 255;
      d[2] = static_cast<std::uint8_t>(std::lround(255 * std::min(1.0, dx * dx + dy * dy)));
    }
}

// Runs a tool with an argument list; its standard output, or empty when it failed.
QString runTool(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  // A start failure, a run over 60 s or a non-zero exit code all give an empty string, so the
  // callers' contains checks fail and print the empty output.
  if (!p.waitForStarted() || !p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

class AnimationExportTest : public ::testing::Test {
 protected:
  // The window's inform and errorBox hooks are redirected into vectors so the tests can read every
  // message and error without dialogs.
  void SetUp() override {
    folder = qxtest::scratchDir("gl-animation");
    window = std::make_unique<Viewer3dWindow>();
    window->inform = [this](const QString& text) { messages.push_back(text); };
    window->errorBox = [this](const QString& text) { errors.push_back(text); };
    window->zAxisText = [] { return QString("25"); };
    // The panel height is added so the 3D view itself is 300 x 200, the size the frame checks are
    // worked from.
    window->resize(300, 200 + Viewer3dWindow::kPanelHeight);
    window->move(40, 40);
    qx::Picture colour, depth;
    domeModel(120, 90, colour, depth);
    // If the model cannot be shown, every test of this fixture stops here.
    ASSERT_TRUE(window->showModel(colour, depth, 25));
    // Lets the window take its size and show before the test starts.
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    window->hide();
    window.reset();
  }
  QString path(const char* name) const { return QString::fromStdString((folder / name).string()); }
  // Tilt of 20 degrees on both axes; the frame count is seconds times fps, so swing(1, 4) writes 4
  // frames and swing(2, 5) writes 10.
  static qx::AnimationSettings swing(double seconds, int fps, int size = 50) {
    qx::AnimationSettings s;
    s.tiltX = 20;
    s.tiltY = 20;
    s.seconds = seconds;
    s.fps = fps;
    s.sizePercent = size;
    return s;
  }

  std::filesystem::path folder;
  std::unique_ptr<Viewer3dWindow> window;
  std::vector<QString> messages, errors;
};

TEST_F(AnimationExportTest, DialogFieldsAndChecks) {
  // The dialog is made by the animate button's first click.
  window->animateButton->click();
  qx::ui::AnimationDialog* dialog = window->animationDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(window->animateButton->isEnabled());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), "QUARNEX - Animation");
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  const std::map<QString, QString> defaults = {
      {"EdTiltX", "15"}, {"EdTiltY", "15"}, {"EdTime", "8"}, {"EdFps", "10"}, {"EdSize", "50"}};
  for (const auto& [name, text] : defaults) {
    auto* edit = dialog->findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name.toStdString();
    EXPECT_EQ(edit->text(), text);
    EXPECT_EQ(edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  }
  EXPECT_EQ(dialog->tiltXEdit->toolTip(), "x: tilt head over (up/down), total swing in degrees. 0 = no movement in x");
  EXPECT_EQ(dialog->hintLabel->text(), "Starts at the current 3D view. Tilt = total swing (deg); 0 = none.");
  EXPECT_EQ(dialog->findChild<QPushButton*>("BnGo")->text(), "Go");
  EXPECT_TRUE(dialog->goButton->isDefault());
  EXPECT_EQ(dialog->findChild<QPushButton*>("BnSaveAs")->text(), "Save as...");
  // Right of the window, at its top.
  EXPECT_EQ(dialog->frameGeometry().top(), window->frameGeometry().top());
  // QRect::right() is the last pixel column, so +1 is the first column past the window and the
  // dialog sits 8 pixels beyond it.
  EXPECT_EQ(dialog->frameGeometry().left(), window->frameGeometry().right() + 1 + 8);

  // Failed checks say so and start nothing; the size is checked only for saving.
  struct Case {
    const char *tx, *ty, *time, *fps, *size;
    bool save;
    const char* message;
  };
  // Each case has exactly one bad field; the size of 5 fails only in the Save as case.
  const Case cases[] = {
      {"0", "0", "8", "10", "50", false, qx::kAnimNoTiltText},
      {"400", "0", "8", "10", "50", false, qx::kAnimTiltRangeText},
      {"10", "0", "200", "10", "50", false, qx::kAnimTimeText},
      {"10", "0", "8", "60", "50", false, qx::kAnimFpsText},
      {"10", "0", "8", "10", "5", true, qx::kAnimSizeText},
  };
  // Any failed check must stop before a file name is asked for.
  window->askAnimationPath = [](const QString&, const QString&) -> QString {
    ADD_FAILURE() << "no file may be asked for after a failed check";
    return {};
  };
  for (const Case& c : cases) {
    messages.clear();
    dialog->tiltXEdit->setText(c.tx);
    dialog->tiltYEdit->setText(c.ty);
    dialog->timeEdit->setText(c.time);
    dialog->fpsEdit->setText(c.fps);
    dialog->sizeEdit->setText(c.size);
    (c.save ? dialog->saveAsButton : dialog->goButton)->click();
    ASSERT_EQ(messages.size(), 1u) << c.message;
    EXPECT_EQ(messages[0], c.message);
    EXPECT_FALSE(window->animationPlayed());
    // Go keeps its text, so nothing was started.
    EXPECT_EQ(dialog->goButton->text(), "Go");
  }
}

TEST_F(AnimationExportTest, PlaysAndStopsAndRestoresTheView) {
  qx::Camera start = window->camera();
  window->openAnimationDialog();
  qx::ui::AnimationDialog* dialog = window->animationDialog();
  dialog->timeEdit->setText("1");
  dialog->fpsEdit->setText("4");
  QElapsedTimer clock;
  clock.start();
  QString duringText;
  bool saveEnabledDuring = true;
  // Fires during playing, which shows that events keep being handled while the click runs.
  QTimer::singleShot(300, [&] {
    duringText = dialog->goButton->text();
    saveEnabledDuring = dialog->saveAsButton->isEnabled();
  });
  // The click returns only after playing ends.
  dialog->goButton->click();
  EXPECT_GE(clock.elapsed(), 950);  // four frames of 250 ms
  EXPECT_TRUE(window->animationPlayed());
  EXPECT_EQ(duringText, "Stop");
  EXPECT_FALSE(saveEnabledDuring);
  EXPECT_EQ(dialog->goButton->text(), "Go");
  EXPECT_TRUE(dialog->saveAsButton->isEnabled());
  // Playing ends with the camera back at its starting angles.
  EXPECT_FLOAT_EQ(window->camera().yaw, start.yaw);
  EXPECT_FLOAT_EQ(window->camera().pitch, start.pitch);

  // A 100 s swing stopped by "Stop" after 300 ms ends at once, the view restored.
  dialog->timeEdit->setText("100");
  // This second click, made while the first is still running, acts as Stop.
  QTimer::singleShot(300, [&] { dialog->goButton->click(); });
  clock.restart();
  dialog->goButton->click();
  // Far below the 100 s the swing would take.
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_FALSE(window->animating());
  EXPECT_FLOAT_EQ(window->camera().yaw, start.yaw);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(AnimationExportTest, WritesAGifWithFramesAndDelay) {
  const QString gifsicle = QStandardPaths::findExecutable("gifsicle");
  const QString file = path("swing.gif");
  const QString caption = window->windowTitle();
  std::vector<QString> captions;
  // The hook is called once per frame with its index, so the caption during each frame is
  // recorded.
  window->animationFrameWritten = [&](int) { captions.push_back(window->windowTitle()); };
  ASSERT_TRUE(window->writeAnimation(file, swing(1, 4)));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Saved: " + file);
  EXPECT_EQ(window->windowTitle(), caption);
  ASSERT_EQ(captions.size(), 4u);
  // Index 1 is frame 2, and the caption shows the frame number and the total.
  EXPECT_EQ(captions[1], "QUARNEX - Interactive 3D  -  writing frame 2 of 4 ...");
  // QImage reads the GIF's first frame, whose size is checked even without gifsicle.
  const QImage first(file);
  EXPECT_EQ(first.size(), QSize(150, 100));  // 50 % of 300 x 200
  // Only the checks below need gifsicle.
  if (gifsicle.isEmpty()) GTEST_SKIP() << "gifsicle not found: the GIF's frames are not checked";
  const QString info = runTool(gifsicle, {"--info", file});
  EXPECT_TRUE(info.contains("4 images")) << info.toStdString();
  // 4 fps gives a delay of 0.25 s on each of the 4 frames.
  EXPECT_EQ(info.count("delay 0.25s"), 4) << info.toStdString();
  EXPECT_TRUE(info.contains("loop forever")) << info.toStdString();
}

TEST_F(AnimationExportTest, WritesNumberedPngFramesWithTheLogoAtEvenSize) {
  QPixmap logo(64, 64);
  logo.fill(Qt::red);
  window->setLogo(logo);
  // An upper-case extension still selects the PNG sequence.
  const QString file = path("frames.PNG");
  ASSERT_TRUE(window->writeAnimation(file, swing(1, 3, 55)));
  EXPECT_FALSE(QFileInfo::exists(file));  // the frames are the result
  // The frames go into a folder named from the chosen file's stem plus "_frames", numbered from
  // 0001 with four digits.
  const QDir frames(path("frames_frames"));
  EXPECT_EQ(frames.entryList(QDir::Files), (QStringList{"frame_0001.png", "frame_0002.png", "frame_0003.png"}));
  const QImage frame(frames.filePath("frame_0002.png"));
  // 300 x 200 at 55 % is 165 x 110; the odd width is made even, 164.
  ASSERT_EQ(frame.size(), QSize(164, 110));  // 165 x 110 at 55 %, rounded down to even
  // The logo, c = 164 / 8 = 20.5 pixels, in the bottom-left corner; none in the top-right.
  const QRgb logoPixel = frame.pixel(11, 110 - 10);
  EXPECT_GT(qRed(logoPixel), 200);
  EXPECT_LT(qGreen(logoPixel), 40);
  // Near the top-right the red channel does not stand far above green, so no red logo is drawn
  // there.
  EXPECT_LT(qRed(frame.pixel(160, 3)) - qGreen(frame.pixel(160, 3)), 100);
}

TEST_F(AnimationExportTest, WritesAnH264Mp4AndRemovesItsFrames) {
  const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
  const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
  if (ffmpeg.isEmpty() || ffprobe.isEmpty()) GTEST_SKIP() << "ffmpeg or ffprobe not found";
  // The window finds ffmpeg through this hook, here the one found on the PATH.
  window->findFfmpeg = [ffmpeg] { return ffmpeg; };
  bool folderDuring = false;
  // Records whether the temporary frame folder exists while frames are being written.
  window->animationFrameWritten = [&](int) { folderDuring = QFileInfo::exists(Viewer3dWindow::animationTempFolder()); };
  const QString file = path("swing video.mp4");  // a space stays inside the one argument
  // On failure the first error text is shown with the assertion.
  ASSERT_TRUE(window->writeAnimation(file, swing(1, 5, 55))) << (errors.empty() ? "" : errors[0].toStdString());
  EXPECT_TRUE(folderDuring);
  // After a successful encode the temporary frames are removed.
  EXPECT_FALSE(QFileInfo::exists(Viewer3dWindow::animationTempFolder()));
  // -count_frames makes ffprobe decode the stream so nb_read_frames is the real frame count.
  const QString probe = runTool(ffprobe, {"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                                          "stream=codec_name,pix_fmt,width,height,nb_read_frames", "-of",
                                          "default=noprint_wrappers=1", file});
  EXPECT_TRUE(probe.contains("codec_name=h264")) << probe.toStdString();
  EXPECT_TRUE(probe.contains("pix_fmt=yuv420p")) << probe.toStdString();
  // The MP4 frames follow the same even-size rule as the PNG frames: 164 x 110.
  EXPECT_TRUE(probe.contains("width=164")) << probe.toStdString();
  EXPECT_TRUE(probe.contains("height=110")) << probe.toStdString();
  // 1 s at 5 fps gives 5 frames.
  EXPECT_TRUE(probe.contains("nb_read_frames=5")) << probe.toStdString();
}

TEST_F(AnimationExportTest, Mp4FailuresSayWhyAndLeaveNothingBehind) {
  // No ffmpeg anywhere: the message, and nothing written.
  window->findFfmpeg = [] { return QString(); };
  EXPECT_FALSE(window->writeAnimation(path("none.mp4"), swing(1, 2)));
  ASSERT_EQ(messages.size(), 1u);
  // That case is an inform message, not an error box.
  EXPECT_EQ(messages[0].toStdString(), qx::ffmpegMissingText());
  EXPECT_FALSE(QFileInfo::exists(path("none.mp4")));
  EXPECT_FALSE(QFileInfo::exists(Viewer3dWindow::animationTempFolder()));

  // An ffmpeg that fails: the exit code is reported, the temporary frames are gone and an older
  // file of the chosen name is left as it was.
  const QString fake = path("failing-ffmpeg");
  {
    QFile f(fake);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A shell script that exits with code 1 and does nothing else.
    f.write("#!/bin/sh\nexit 1\n");
  }
  // Made executable for its owner so it can be started as ffmpeg.
  QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString old = path("old.mp4");
  {
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("older video");
  }
  window->findFfmpeg = [fake] { return fake; };
  // Cleared so that the check below also shows that no "Saved" message followed the failure.
  messages.clear();
  EXPECT_FALSE(window->writeAnimation(old, swing(1, 2)));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Animation was not saved. ffmpeg reported an error (exit code 1).");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(qxtest::fileContents(old.toStdString()), "older video");
  EXPECT_FALSE(QFileInfo::exists(Viewer3dWindow::animationTempFolder()));

  // A program that cannot be started.
  errors.clear();
  // A path that does not exist, so starting the process fails.
  window->findFfmpeg = [this] { return path("no-such-ffmpeg"); };
  EXPECT_FALSE(window->writeAnimation(path("x.mp4"), swing(1, 2)));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Animation was not saved. Could not start ffmpeg.");
  EXPECT_FALSE(QFileInfo::exists(Viewer3dWindow::animationTempFolder()));
}

TEST_F(AnimationExportTest, StopWhileWritingCleansUpQuietly) {
  const qx::Camera start = window->camera();
  const QString caption = window->windowTitle();
  // Called after each frame; asking for the stop after index 1 leaves two frames written.
  window->animationFrameWritten = [this](int i) {
    EXPECT_TRUE(window->animating());
    if (i == 1) window->stopAnimation();
  };
  // MP4 (a fake ffmpeg that must never run): the temporary frames are removed.
  window->findFfmpeg = [this] { return path("never-run"); };
  // A stopped write returns false.
  EXPECT_FALSE(window->writeAnimation(path("stopped.mp4"), swing(2, 5)));
  EXPECT_FALSE(QFileInfo::exists(Viewer3dWindow::animationTempFolder()));
  EXPECT_FALSE(QFileInfo::exists(path("stopped.mp4")));
  // GIF: no file.
  EXPECT_FALSE(window->writeAnimation(path("stopped.gif"), swing(2, 5)));
  EXPECT_FALSE(QFileInfo::exists(path("stopped.gif")));
  // PNG: the frames written so far stay.
  EXPECT_FALSE(window->writeAnimation(path("stopped.png"), swing(2, 5)));
  // Frames 0 and 1 were written before the stop.
  EXPECT_EQ(QDir(path("stopped_frames")).entryList(QDir::Files).size(), 2);
  // Stops are quiet: no message and no error for any of the three types.
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(window->animating());
  // After a stop the caption and camera are back as they were.
  EXPECT_EQ(window->windowTitle(), caption);
  EXPECT_FLOAT_EQ(window->camera().yaw, start.yaw);
  EXPECT_FLOAT_EQ(window->camera().pitch, start.pitch);

  // Closing the window while writing only asks for the stop.
  window->animationFrameWritten = [this](int i) {
    // Closing during frame 0 ends the write with no file.
    if (i == 0) window->close();
  };
  EXPECT_FALSE(window->writeAnimation(path("closed.gif"), swing(2, 5)));
  EXPECT_FALSE(QFileInfo::exists(path("closed.gif")));
}

TEST_F(AnimationExportTest, DialogFollowsTheWindowAndClosingStopsPlaying) {
  window->openAnimationDialog();
  qx::ui::AnimationDialog* dialog = window->animationDialog();
  // Minimising the window hides the dialog and restoring it shows it again.
  window->setWindowState(Qt::WindowMinimized);
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialog->isVisible());
  window->setWindowState(Qt::WindowNoState);
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->isVisible());

  // Closing during playing only stops it; the next close closes the window and hides the dialog.
  dialog->timeEdit->setText("100");
  // The close comes 200 ms into a 100 s swing.
  QTimer::singleShot(200, [&] { window->close(); });
  QElapsedTimer clock;
  clock.start();
  dialog->goButton->click();
  EXPECT_LT(clock.elapsed(), 5000);
  // The first close only stopped playing, so the window stays open.
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(dialog->goButton->text(), "Go");
  // With nothing playing, this close closes the window and hides the dialog too.
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(AnimationExportTest, SaveAsProposesTheNameAndWritesTheChosenType) {
  // The proposed name is put in this folder.
  window->currentFolder = [this] { return QString::fromStdString(folder.string()); };
  QString proposed;
  window->askAnimationPath = [&](const QString& title, const QString& start) {
    EXPECT_EQ(title, "Save animation");
    proposed = start;
    return path("chosen.gif");
  };
  window->openAnimationDialog();
  qx::ui::AnimationDialog* dialog = window->animationDialog();
  dialog->timeEdit->setText("1");
  dialog->fpsEdit->setText("2");
  dialog->saveAsButton->click();
  // The proposed name carries the dialog's settings, such as the 1 s, 2 fps and default 50 % size
  // entered here, with a .gif extension.
  EXPECT_EQ(QFileInfo(proposed).fileName(), "qn3Danim_x0_y0_z0_tilt15_1s_2fps_h25_d20_r3_persp25_edge3_s50.gif");
  EXPECT_EQ(QFileInfo(proposed).absolutePath(), QString::fromStdString(folder.string()));
  // The file is written at the path the user chose, of the type its extension gives.
  EXPECT_TRUE(QFileInfo::exists(path("chosen.gif")));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Saved: " + path("chosen.gif"));
}

}  // namespace
