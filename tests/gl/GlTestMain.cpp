// Main of the OpenGL window tests: one QApplication on a real X server (xvfb-run gives a virtual
// one), with the program's default OpenGL format set before it exists. The offscreen platform
// cannot host an OpenGL widget, so the tests refuse to run there and report themselves skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>
#include <cstdio>

#include "gui/Style.h"
#include "support/TestPaths.h"
#include "viewer3d/ui/Viewer3dWindow.h"

// ctest's code for a skipped test.
constexpr int kSkipped = 77;

int main(int argc, char** argv) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.startsWith("offscreen") || platform.startsWith("minimal")) {
    std::puts("OpenGL window tests need an X server (run them with xvfb-run -a): skipped");
    return kSkipped;
  }
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    std::puts("OpenGL window tests: no display (run them with xvfb-run -a): skipped");
    return kSkipped;
  }
  const auto home = qxtest::scratchDir("gl-home");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
  qx::ui::setFixedFunctionDefaultFormat();
  QApplication app(argc, argv);
  qx::ui::applySlateGreyStyle(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
