/*
 * Builds the shared small picture series once per run, gives each test its own copies and folders,
 * and runs the program with scripted replies. start() makes the program on the test's own config
 * and data folders and routes every message box to messages/answers and every file dialog to
 * fileDialogs/fileAnswers before show(), so prompts raised while the windows come up are already
 * recorded. TearDown swaps in a script that answers Yes, drops the program, then drains pending
 * events.
 */
#include "ProgramFixture.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>

#include "app/Session.h"
#include "gui/MainWindow.h"
#include "gui/ProgressWindow.h"
#include "support/TestPaths.h"

namespace qxtest {

std::filesystem::path smallSeriesDir() {
  // The static initializer runs once per process: each of the three samples is scaled to 256x192,
  // ignoring aspect ratio, and saved at quality 95 as layer_1.jpg to layer_3.jpg. It uses EXPECT,
  // not ASSERT, because a lambda that returns a path cannot use ASSERT.
  static const std::filesystem::path dir = [] {
    auto d = scratchDir("ui-small-series");
    int n = 1;
    for (const char* name : {"pcb_001.jpg", "pcb_004.jpg", "pcb_007.jpg"}) {
      QImage full(QString::fromStdString((sourceDir() / "samples" / name).string()));
      EXPECT_FALSE(full.isNull()) << name;
      const QImage small = full.scaled(256, 192, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      const auto out = d / ("layer_" + std::to_string(n++) + ".jpg");
      EXPECT_TRUE(small.save(QString::fromStdString(out.string()), "JPG", 95));
    }
    return d;
  }();
  return dir;
}

QStringList smallSeriesFiles() {
  QStringList files;
  for (int n = 1; n <= 3; ++n)
    files << QString::fromStdString((smallSeriesDir() / ("layer_" + std::to_string(n) + ".jpg")).string());
  return files;
}

QStringList ownSeries(const char* name) {
  const std::filesystem::path dir = scratchDir(name);
  QStringList files;
  for (const QString& f : smallSeriesFiles()) {
    const std::filesystem::path src = f.toStdString();
    // copy_file with default options throws if the target already exists, so a series name already
    // present in the scratch folder fails here.
    std::filesystem::copy_file(src, dir / src.filename());
    files << QString::fromStdString((dir / src.filename()).string());
  }
  return files;
}

std::filesystem::path ProgramTest::programFolders() {
  // The folder is named after the running test and cached in folders_, so config and data sit side
  // by side under it.
  if (folders_.empty())
    folders_ = scratchDir(std::string("ui-program-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  return folders_;
}

std::filesystem::path ProgramTest::configFolder() {
  const auto p = programFolders() / "config";
  std::filesystem::create_directories(p);
  return p;
}

std::filesystem::path ProgramTest::dataFolder() {
  const auto p = programFolders() / "data";
  std::filesystem::create_directories(p);
  return p;
}

void ProgramTest::start(const QStringList& args) {
  qx::ui::ProgramFolders f{QString::fromStdString(configFolder().string()),
                           QString::fromStdString(dataFolder().string())};
  program_ = std::make_unique<qx::ui::MainProgram>(args, f);
  program_->host().setMessageScript([this](const qx::ui::MessageRequest& r) {
    messages.push_back(r);
    // Queued answers are used first; without one, a YesNo box gets No because it offers no Cancel.
    if (!answers.empty()) {
      const qx::Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    switch (r.buttons) {
      case qx::Buttons::Ok: return qx::Answer::Ok;
      case qx::Buttons::YesNo: return qx::Answer::No;
      default: return qx::Answer::Cancel;
    }
  });
  program_->host().setFileDialogScript([this](const qx::ui::FileDialogRequest& r) {
    fileDialogs.push_back(r);
    if (fileAnswers.empty()) return QStringList();
    QStringList a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
  });
  program_->context().exitProcess = [this](int code) { exitCode = code; };
  program_->windows().progressWindow->playDoneSignal = [this] { ++doneSignals; };
  program_->show();
  // Pending events are handled here, so the windows have settled before the test reads them.
  QApplication::processEvents();
}

void ProgramTest::TearDown() {
  if (program_) {
    // Closing asks about result files; the tests that care answer it themselves.
    program_->host().setMessageScript([](const qx::ui::MessageRequest&) { return qx::Answer::Yes; });
    program_.reset();
  }
  QApplication::processEvents();
}

std::vector<QWidget*> ProgramTest::topLevels() {
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets()) out.push_back(w);
  return out;
}

std::vector<std::string> ProgramTest::listTexts() {
  std::vector<std::string> out;
  QListWidget* list = mainWindow().listWidget;
  // This reads the widget's shown texts, not the session, so it only matches after the list has
  // been refreshed.
  for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
  return out;
}

}  // namespace qxtest
