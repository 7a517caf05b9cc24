// quarnex: the desktop program.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>

#include "gui/MainProgram.h"
#include "gui/Style.h"
#include "gui/MainWindow.h"
#include "viewer3d/ui/Viewer3dWindow.h"

int main(int argc, char** argv) {
  // Set before anything else runs, so every QLocale made with the default constructor formats
  // numbers in US English, whatever the system locale.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  qx::ui::setFixedFunctionDefaultFormat();
  QApplication app(argc, argv);
  QApplication::setApplicationName("quarnex");
  qx::ui::applySlateGreyStyle(app);

  const qx::ui::ProgramFolders folders = qx::ui::standardFolders();
  const QString iconFile = QDir(folders.data).filePath("favicon.ico");
  // The icon is optional, and a missing file leaves Qt's default window icon.
  if (QFileInfo::exists(iconFile)) QApplication::setWindowIcon(QIcon(iconFile));

  QStringList args = QApplication::arguments();
  // The first argument is the program's own path; only the rest reach MainProgram.
  args.removeFirst();
  qx::ui::MainProgram program(args, folders);
  program.show();
  return app.exec();
}
