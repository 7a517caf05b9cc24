#include "app/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>

namespace qx::ui {

namespace {

// The margins of the last framed window seen; the first guess for a window not yet framed.
QMargins lastSeenMargins;

QMargins ownMargins(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

// The platforms without a window manager never frame a window; nothing to wait for there.
bool framesWindows() {
  const QString platform = QGuiApplication::platformName();
  return platform != "offscreen" && platform != "minimal";
}

// Waits for the window manager to frame the window (it tells the margins only once the window is
// on the screen), then puts the frame where it was meant to be. Gives up after two seconds: a
// window manager that draws no frames never tells any.
void placeAgainWhenFramed(QWidget& window, const QRect& frame, const QMargins& used) {
  constexpr int kTries = 40, kIntervalMs = 50;
  QObject* old = window.findChild<QObject*>("qxFrameWatch", Qt::FindDirectChildrenOnly);
  delete old;  // the latest placement counts
  auto* watch = new QTimer(&window);
  watch->setObjectName("qxFrameWatch");
  watch->setInterval(kIntervalMs);
  auto tries = std::make_shared<int>(kTries);
  QPointer<QWidget> target(&window);
  QObject::connect(watch, &QTimer::timeout, watch, [watch, target, frame, used, tries] {
    if (!target) return;
    const QMargins own = ownMargins(*target);
    if (!own.isNull()) {
      lastSeenMargins = own;
      if (own != used) target->setGeometry(clientRectForFrame(frame, own, availableArea()));
      watch->deleteLater();
    } else if (--*tries <= 0) {
      watch->deleteLater();
    }
  });
  watch->start();
}

}  // namespace

QRect availableArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 900);
}

QRect clientRectForFrame(QRect frame, const QMargins& margins, const QRect& area) {
  frame.setWidth(std::min(frame.width(), area.width()));
  frame.setHeight(std::min(frame.height(), area.height()));
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.left() + area.width() - frame.width()));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.top() + area.height() - frame.height()));
  return frame.marginsRemoved(margins);
}

QMargins frameMarginsOf(const QWidget& window) {
  const QMargins own = ownMargins(window);
  if (!own.isNull()) {
    lastSeenMargins = own;
    return own;
  }
  return lastSeenMargins;
}

QSize frameSizeOf(const QWidget& window) {
  const QMargins m = frameMarginsOf(window);
  return window.size().grownBy(m);
}

void placeFrame(QWidget& window, const QRect& frame) {
  const QMargins margins = frameMarginsOf(window);
  window.setGeometry(clientRectForFrame(frame, margins, availableArea()));
  if (ownMargins(window).isNull() && framesWindows()) placeAgainWhenFramed(window, frame, margins);
}

void moveFrame(QWidget& window, QPoint topLeft) { placeFrame(window, QRect(topLeft, frameSizeOf(window))); }

}  // namespace qx::ui
