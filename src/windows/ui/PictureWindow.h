// What the image window and the result window have in common: the dark background, half-screen
// placement on their side below the main window and the full/half toggle, Esc leaving full
// screen, a close button that only the program may use, the exact-zoom dialog, mouse panning and
// access to the picture of the main view.
#pragma once
#include <QMainWindow>
#include <optional>

#include "app/Host.h"
#include "app/Session.h"
#include "windows/WindowLayout.h"
#include "windows/ui/PanDrag.h"
#include "windows/ui/PictureView.h"

class QAction;

namespace qx::ui {

class PictureWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Half-screen placement on the window's side below the main window (at creation and for
  // "[Full/half screen]"); the sizes are those of the frames (title bar included).
  void placeHalfScreen(int mainWindowHeight, bool atCreation);
  void toggleFullScreen();

  // The picture of the window's main view (Image1 of the image window, Image0 of the result window).
  const qx::Picture& picture() const { return view_->picture(); }
  qx::Picture& picture() { return view_->picture(); }
  // After a tool drew into picture() in place.
  void pictureEdited() { view_->pictureEdited(); }
  PictureView* imageControl() const { return view_; }
  qx::ScrollPos scroll() const { return view_->scroll(); }
  void setScroll(qx::ScrollPos pos) { view_->setScroll(pos); }

 protected:
  PictureWindow(qx::Session& session, qx::Host& host, qx::ScreenSide side, QWidget* parent);
  // The subclass's constructor names its main view before anything uses it.
  void setMainView(PictureView* view) { view_ = view; }

  // Adds an item to the menu bar, named as the window's control (its objectName).
  void addBarItem(QAction*& action, const char* name, const QString& caption);
  // The exact zoom dialog preset with `zoom` rounded; nothing when cancelled or refused (the
  // host has shown why).
  std::optional<int> askZoom(double zoom);

  // The user cannot close these windows; the main window hides and shows them.
  void closeEvent(QCloseEvent* event) override;
  // Esc leaves full screen; windows handle their own keys first.
  void keyPressEvent(QKeyEvent* event) override;

  qx::Session& session_;
  qx::Host& host_;
  PanDrag pan_;

 private:
  PictureView* view_ = nullptr;
  qx::ScreenSide side_;
  int mainWindowHeight_ = 0;
};

}  // namespace qx::ui
