// Main of the widget tests: one QApplication for all tests, offscreen, with the trash and the
// per-user folders kept inside the build tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#include "gui/Style.h"
#include "support/TestPaths.h"

namespace {
// The offscreen platform warns about every window operation it cannot do; keep the output readable.
QtMessageHandler defaultHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  if (defaultHandler) defaultHandler(type, context, message);
}
}  // namespace

int main(int argc, char** argv) {
  defaultHandler = qInstallMessageHandler(quietHandler);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const auto home = qxtest::scratchDir("ui-home");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
  QApplication app(argc, argv);
  qx::ui::applySlateGreyStyle(app);  // the program's look, also for the screenshots
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
