// quarnex: the desktop program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  // The application object has to exist before any widget, so it is built before the window.
  QApplication app(argc, argv);
  QApplication::setApplicationName("QUARNEX");
  QMainWindow window;
  window.setWindowTitle("QUARNEX  Version: 2026-11-08");
  window.resize(900, 500);
  window.show();
  return app.exec();
}
