// A desktop program for one widget test: built on scratch folders, with every message box and
// file dialog answered by the test, and helpers to find controls by objectName.
#pragma once
#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/MainProgram.h"
#include "app/ui/QtHost.h"

// Failed comparisons of QStrings print the text instead of its bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace qxtest {

// Three small pictures cut down from the demo series (made once per test run), so a stack takes
// a moment only.
std::filesystem::path smallSeriesDir();
QStringList smallSeriesFiles();
// The small series copied into scratch folder `name` of the test's own, so results of one test do
// not meet another's.
QStringList ownSeries(const char* name);

class ProgramTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Builds the program with these command-line arguments and shows its windows.
  void start(const QStringList& args = {});

  qx::ui::MainProgram& program() { return *program_; }
  qx::Session& session() { return program_->session(); }
  qx::ui::MainWindow& mainWindow() { return program_->mainWindow(); }

  // A control of one window by its objectName (names repeat across windows: "Label1", ...).
  template <class T>
  static T* find(QWidget* window, const char* objectName) {
    T* w = window->findChild<T*>(objectName);
    EXPECT_NE(w, nullptr) << objectName;
    return w;
  }
  std::vector<QWidget*> topLevels();

  // The entries of listWidget as shown.
  std::vector<std::string> listTexts();

  // Prompts shown so far, and answers handed out in order (when none is left: Cancel where
  // offered, else the only button).
  std::vector<qx::ui::MessageRequest> messages;
  std::deque<qx::Answer> answers;
  // Paths returned by the next file dialogs, in order (none left = cancelled).
  std::deque<QStringList> fileAnswers;
  std::vector<qx::ui::FileDialogRequest> fileDialogs;
  int doneSignals = 0;
  int exitCode = -1;

  // The test's own config and data folders (made empty on the first call).
  std::filesystem::path configFolder();
  std::filesystem::path dataFolder();

 private:
  std::filesystem::path programFolders();
  std::filesystem::path folders_;
  std::unique_ptr<qx::ui::MainProgram> program_;
};

}  // namespace qxtest
