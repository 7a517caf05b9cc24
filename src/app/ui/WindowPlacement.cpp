#include "app/ui/WindowPlacement.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace qx::ui {

namespace {

// The margins of the last framed window seen; the first guess for a window not yet framed.
QMargins lastSeenMargins;

QMargins ownMargins(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

// Puts the frame where it was meant to be once the window manager has framed the window: at
// once when the window is shown with its frame known, else as soon as the manager tells it (it
// does only once the window is on the screen). Gives up after two seconds: a manager that draws
// no frames never tells any.
class FrameWatch : public QObject {
 public:
  FrameWatch(QWidget& window, const QRect& frame, const QMargins& used)
      : QObject(&window), window_(window), frame_(frame), used_(used) {
    setObjectName(kName);
    window.installEventFilter(this);
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      if (!check() && --triesLeft_ <= 0) deleteLater();
    });
    timer_.start();
  }
  static constexpr const char* kName = "qxFrameWatch";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) check();
    return false;
  }

 private:
  // True once the window's own frame is known (and the window put right with it).
  bool check() {
    const QMargins own = ownMargins(window_);
    if (own.isNull()) return false;
    lastSeenMargins = own;
    if (own != used_) {
      used_ = own;
      window_.setGeometry(clientRectForFrame(frame_, own, availableArea()));
    }
    timer_.stop();
    deleteLater();
    return true;
  }

  QWidget& window_;
  QRect frame_;
  QMargins used_;
  QTimer timer_;
  int triesLeft_ = 40;
};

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
  // The latest placement counts.
  delete window.findChild<QObject*>(FrameWatch::kName, Qt::FindDirectChildrenOnly);
  if (ownMargins(window).isNull()) new FrameWatch(window, frame, margins);
}

void moveFrame(QWidget& window, QPoint topLeft) { placeFrame(window, QRect(topLeft, frameSizeOf(window))); }

int captionFitWidth(const QWidget& window) {
  QFont font = window.font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.2);
  return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 130;
}

}  // namespace qx::ui
