// The image control of the image and result windows: a scroll area that shows one picture stretched
// to a display size, drawing only the visible part, and reports mouse events in control coordinates.
#pragma once
#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <functional>

#include "imaging/Picture.h"
#include "windows/Selection.h"
#include "windows/ZoomRules.h"

class QMovie;

namespace qx::ui {

// One mouse event as the windows' handlers see it: the position relative to the picture's top-left
// corner at the current display size ("control coordinates"), the global cursor position for panning,
// and the button state.
struct ViewMouse {
  QPoint pos;
  QPoint global;
  Qt::MouseButton button = Qt::NoButton;
  Qt::MouseButtons buttons;
  Qt::KeyboardModifiers modifiers;
};

class PictureView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent = nullptr);
  ~PictureView() override;

  // The displayed picture (the control's bitmap). Replacing it with setPicture counts a new
  // generation, so that a display built on an earlier picture can tell it was replaced; drawing into
  // it in place does not.
  const qx::Picture& picture() const { return picture_; }
  qx::Picture& picture() { return picture_; }
  void setPicture(const qx::Picture& picture);
  void setPicture(qx::Picture&& picture);
  // Repaints after drawing into picture() in place.
  void pictureEdited();
  std::uint64_t generation() const { return generation_; }

  // The size the picture is stretched to (the control's size). Changing it keeps the scroll
  // positions as far as the new range allows.
  QSize displaySize() const { return displaySize_; }
  void setDisplaySize(QSize size);

  qx::ScrollPos scroll() const;
  void setScroll(qx::ScrollPos pos);

  // Pen width of outlines in picture pixels (the canvas pen of the original controls).
  int penWidth() const { return penWidth_; }
  void setPenWidth(int width) { penWidth_ = width; }

  void setBackground(QColor colour);

  // The rubber band of the rectangle tool, in picture pixels (nothing drawn when it does not exist).
  void setRubberBand(const qx::Selection& selection, int penWidth);
  void clearRubberBand();
  bool hasRubberBand() const { return rubberBand_.exists(); }

  // Extra drawing above the picture (brush outlines of the retouch tools). The painter is in
  // control coordinates; `scale` is display pixels per picture pixel.
  using OverlayPainter = std::function<void(QPainter& painter, double scale)>;
  void setOverlay(OverlayPainter overlay);

  // Shows an animated GIF from a file instead of the picture, stretched to the display size. Returns
  // false when the file cannot be played. stopMovie() goes back to the picture.
  bool playMovie(const QString& path);
  void stopMovie();
  bool moviePlaying() const;

  // The top-left corner of the picture on the screen (for the row parity of interlaced stereo).
  QPoint pictureTopLeftOnScreen() const;

 Q_SIGNALS:
  void mousePressed(const qx::ui::ViewMouse& m);
  void mouseMoved(const qx::ui::ViewMouse& m);
  void mouseReleased(const qx::ui::ViewMouse& m);
  void mouseDoubleClicked(const qx::ui::ViewMouse& m);
  // +1 wheel forward (zoom in), −1 back.
  void wheelTurned(int direction);
  void scrolled();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  ViewMouse toViewMouse(QMouseEvent* event) const;
  void updateScrollBars();

  qx::Picture picture_;
  std::uint64_t generation_ = 0;
  QSize displaySize_;
  int penWidth_ = 1;
  QColor background_{0x10, 0x20, 0x40};  // the main window's colour
  qx::Selection rubberBand_;
  int rubberPen_ = 1;
  OverlayPainter overlay_;
  QImage frame_;  // reused screen buffer of the visible part
  QPointer<QMovie> movie_;
};

}  // namespace qx::ui
