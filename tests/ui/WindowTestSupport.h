// Helpers for the image- and result-window tests: a linked pair of windows over one session, and
// mouse events sent straight to a picture view.
#pragma once
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <memory>

#include "support/TestHost.h"
#include "app/Session.h"
#include "windows/ui/PictureView.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/ResultWindow.h"

namespace qxtest {

// A picture whose pixels encode their position: blue = x % 256, green = y % 256, red = 99.
qx::Picture positionPicture(int w, int h);
qx::Picture flatPicture(int w, int h, std::uint8_t b, std::uint8_t g, std::uint8_t r);

struct WindowPair {
  qx::Session session;
  TestHost host;
  std::unique_ptr<qx::ui::ImageWindow> imageWindow;
  std::unique_ptr<qx::ui::ResultWindow> resultWindow;

  WindowPair();
  ~WindowPair();
  QAction* imageAction(const char* name) const;
  QAction* resultAction(const char* name) const;
};

// Mouse events on a view's viewport at control position `pos` (relative to the viewport's top-left
// corner); the global position is the viewport position (the tests move the cursor in steps).
void sendMouse(qx::ui::PictureView* view, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier);
void sendWheel(qx::ui::PictureView* view, int direction);

}  // namespace qxtest
