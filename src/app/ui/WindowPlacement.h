// Placing top-level windows by their frames (title bar and borders included), so that every title
// bar lies on the screen whatever a window manager puts around the windows. Qt's setGeometry
// places the client area; a frame placed there would put the title bar above the screen's top.
#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace qx::ui {

// The area for windows (the screen without panels and docks) of the primary screen.
QRect availableArea();

// The client rectangle of a window whose frame has these margins and covers `frame`, the frame
// first moved (and, if too large, cut) to lie inside `area`.
QRect clientRectForFrame(QRect frame, const QMargins& margins, const QRect& area);

// The window's frame margins: its own once the window manager has framed it, else the ones last
// seen on any window (one manager frames all windows alike), else none.
QMargins frameMarginsOf(const QWidget& window);

// Puts the window so that its frame covers `frame`, kept inside the available area. While the
// window manager has not yet told the window's own frame, the window is put right again as soon
// as it does.
void placeFrame(QWidget& window, const QRect& frame);
// The same keeping the window's size: its frame's top-left corner goes to `topLeft`.
void moveFrame(QWidget& window, QPoint topLeft);
// The size of the window's frame (its size and the frame margins).
QSize frameSizeOf(const QWidget& window);
// The width a small tool window needs for its whole caption in the title bar: window managers
// draw the title in a larger bold font beside an icon and three buttons, and cut it short otherwise.
int captionFitWidth(const QWidget& window);

}  // namespace qx::ui
