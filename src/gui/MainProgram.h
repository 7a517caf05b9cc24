// The desktop program as one object: the session, the Qt host and every window created at
// start-up in its fixed order. main() and the widget tests build it the same way.
#pragma once
#include <QStringList>
#include <memory>

#include "gui/ProgramContext.h"

namespace qx {
struct Session;
}

namespace qx::ui {

struct ProgramFolders {
  QString config;  // quarnex.ini and the site setting
  QString data;    // the crash log and an optional logo picture
};
// The per-user folders (QStandardPaths) of the running user.
ProgramFolders standardFolders();

class MainProgram {
 public:
  // Creates the windows in their order, runs the main window's start-up with `args` (the
  // command-line file names) and wires the host to the windows. Nothing is shown yet.
  MainProgram(const QStringList& args, const ProgramFolders& folders);
  ~MainProgram();
  MainProgram(const MainProgram&) = delete;
  MainProgram& operator=(const MainProgram&) = delete;

  // Shows the main window, the image window and the result window; starts the update check when
  // a site address is configured.
  void show();

  qx::Session& session();
  QtHost& host();
  ProgramContext& context() { return *ctx_; }
  const ProgramWindows& windows() const { return ctx_->windows; }
  MainWindow& mainWindow() { return *ctx_->windows.mainWindow; }

 private:
  std::unique_ptr<qx::Session> session_;
  std::unique_ptr<QtHost> host_;
  std::unique_ptr<ProgramContext> ctx_;
  ProgramFolders folders_;
};

}  // namespace qx::ui
