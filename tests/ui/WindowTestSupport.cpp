// Helpers for the image- and result-window tests.
#include "WindowTestSupport.h"

namespace qxtest {

// Each channel is cast to std::uint8_t, so coordinates wrap modulo 256: pixel (300, 5) gets
// channel 0 = 44, channel 1 = 5, channel 2 = 99. Tests can therefore tell from a shown colour
// where in the picture it came from, as long as the offsets stay below 256.
qx::Picture positionPicture(int w, int h) {
  qx::Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = p.pixel(x, y);
      px[0] = static_cast<std::uint8_t>(x);
      px[1] = static_cast<std::uint8_t>(y);
      px[2] = 99;
    }
  return p;
}

// The channels are passed to fill in the order b, g, r, the same order as this function's
// parameters.
qx::Picture flatPicture(int w, int h, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  qx::Picture p(w, h);
  p.fill(b, g, r);
  return p;
}

// Both windows work on the one session and host of this pair and are linked before they are placed
// side by side, 1000 x 800 each, and shown.
WindowPair::WindowPair() {
  imageWindow = std::make_unique<qx::ui::ImageWindow>(session, host);
  resultWindow = std::make_unique<qx::ui::ResultWindow>(session, host);
  qx::ui::linkWindows(imageWindow.get(), resultWindow.get());
  imageWindow->setGeometry(0, 0, 1000, 800);
  resultWindow->setGeometry(1000, 0, 1000, 800);
  imageWindow->show();
  resultWindow->show();
}

// The result window is destroyed before the image window, and both go while session and host,
// declared earlier, still exist.
WindowPair::~WindowPair() {
  resultWindow.reset();
  imageWindow.reset();
}

// findChild looks the action up by its object name and returns null if no child action has that
// name.
QAction* WindowPair::imageAction(const char* name) const { return imageWindow->findChild<QAction*>(name); }
QAction* WindowPair::resultAction(const char* name) const { return resultWindow->findChild<QAction*>(name); }

void sendMouse(qx::ui::PictureView* view, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  QWidget* vp = view->viewport();
  // The local position is taken as given and the global one is mapped from the viewport.
  QMouseEvent event(type, QPointF(pos), QPointF(vp->mapToGlobal(pos)), button, buttons, mods);
  // sendEvent delivers the event synchronously, so its effect is visible as soon as this returns.
  QApplication::sendEvent(vp, &event);
}

void sendWheel(qx::ui::PictureView* view, int direction) {
  QWidget* vp = view->viewport();
  const QPointF at(10, 10);
  // 120 is one standard wheel notch in Qt's angle delta, and direction gives its sign; the event
  // always lands at viewport position (10, 10).
  QWheelEvent event(at, QPointF(vp->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, 120 * direction),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(vp, &event);
}

}  // namespace qxtest
