// The image control of the image and result windows.
#include "windows/ui/PictureView.h"

#include <QMouseEvent>
#include <QMovie>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "windows/ViewportRender.h"

namespace qx::ui {

PictureView::PictureView(QWidget* parent) : QAbstractScrollArea(parent) {
  // Mouse tracking reports moves with no button held, which the image window needs for its X/Y and
  // R/G/B readout.
  viewport()->setMouseTracking(true);
  // Every exposed pixel is painted in paintEvent, so Qt need not clear the viewport first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
}

PictureView::~PictureView() = default;

void PictureView::setPicture(const qx::Picture& picture) {
  picture_ = picture;
  ++generation_;
  viewport()->update();
}

void PictureView::setPicture(qx::Picture&& picture) {
  picture_ = std::move(picture);
  ++generation_;
  viewport()->update();
}

void PictureView::pictureEdited() { viewport()->update(); }

void PictureView::setDisplaySize(QSize size) {
  // Negative sizes are clamped to zero; an unchanged size returns early without touching the
  // scroll bars.
  size = size.expandedTo(QSize(0, 0));
  if (size == displaySize_) return;
  displaySize_ = size;
  updateScrollBars();
  viewport()->update();
}

qx::ScrollPos PictureView::scroll() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void PictureView::setScroll(qx::ScrollPos pos) {
  horizontalScrollBar()->setValue(pos.h);
  verticalScrollBar()->setValue(pos.v);
}

void PictureView::setBackground(QColor colour) {
  background_ = colour;
  viewport()->update();
}

void PictureView::setRubberBand(const qx::Selection& selection, int penWidth) {
  rubberBand_ = selection;
  rubberPen_ = penWidth;
  viewport()->update();
}

void PictureView::clearRubberBand() {
  // Clearing a band that does not exist schedules no repaint.
  if (!rubberBand_.exists()) return;
  rubberBand_.clear();
  viewport()->update();
}

void PictureView::setOverlay(OverlayPainter overlay) {
  overlay_ = std::move(overlay);
  viewport()->update();
}

bool PictureView::playMovie(const QString& path) {
  stopMovie();
  // The view is the movie's parent; an invalid file is deleted at once and false is returned, with
  // any earlier movie already stopped.
  auto* movie = new QMovie(path, QByteArray(), this);
  if (!movie->isValid()) {
    delete movie;
    return false;
  }
  movie_ = movie;
  // Each new frame repaints the viewport.
  connect(movie, &QMovie::frameChanged, viewport(), qOverload<>(&QWidget::update));
  movie->start();
  viewport()->update();
  return true;
}

void PictureView::stopMovie() {
  if (!movie_) return;
  movie_->stop();
  // The QPointer resets itself to null on deletion, so moviePlaying() turns false.
  delete movie_.data();
  viewport()->update();
}

bool PictureView::moviePlaying() const { return movie_ != nullptr; }

QPoint PictureView::pictureTopLeftOnScreen() const {
  const qx::ScrollPos s = scroll();
  // The picture's origin sits at minus the scroll offset in viewport coordinates.
  return viewport()->mapToGlobal(QPoint(-s.h, -s.v));
}

void PictureView::updateScrollBars() {
  const QSize vp = viewport()->size();
  // For example, a display width of 1200 in an 800-pixel viewport gives a range of 0 to 400; a
  // display smaller than the viewport gives 0, so nothing scrolls.
  horizontalScrollBar()->setRange(0, std::max(0, displaySize_.width() - vp.width()));
  horizontalScrollBar()->setPageStep(std::max(1, vp.width()));
  verticalScrollBar()->setRange(0, std::max(0, displaySize_.height() - vp.height()));
  verticalScrollBar()->setPageStep(std::max(1, vp.height()));
}

void PictureView::resizeEvent(QResizeEvent* event) {
  // The ranges depend on the viewport size, so they are recomputed after each resize.
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void PictureView::scrollContentsBy(int dx, int dy) {
  // Move what is already drawn; only the uncovered strip is computed again.
  viewport()->scroll(dx, dy);
  // Lets the windows follow scrolling, including scrolling done with the scroll bars.
  Q_EMIT scrolled();
}

void PictureView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect exposed = event->rect();
  const qx::ScrollPos s = scroll();
  // The picture's rectangle in viewport coordinates, shifted by the scroll offset.
  const QRect pictureRect(-s.h, -s.v, displaySize_.width(), displaySize_.height());

  if (movie_) {
    painter.fillRect(exposed, background_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect, movie_->currentImage());
  } else {
    // Only the exposed part is computed, straight from the picture's rows at the display scale.
    if (frame_.size() != exposed.size()) frame_ = QImage(exposed.size(), QImage::Format_RGB32);
    // The exposed rectangle is offset by the scroll, so rendering starts at that point of the
    // stretched picture.
    qx::renderViewport(picture_, displaySize_.width(), displaySize_.height(), exposed.x() + s.h,
                       exposed.y() + s.v, exposed.width(), exposed.height(), frame_.bits(),
                       static_cast<std::size_t>(frame_.bytesPerLine()), background_.rgb());
    painter.drawImage(exposed.topLeft(), frame_);
  }

  // Display pixels per picture pixel, for example 800 / 400 = 2; an empty picture uses 1.
  const double scale = picture_.width() > 0 ? double(displaySize_.width()) / picture_.width() : 1.0;
  // After this translation, drawing is in control coordinates, which the rubber band and the
  // overlay use.
  painter.translate(-s.h, -s.v);
  if (rubberBand_.exists()) {
    // Drawn in not-xor with the canvas colour, so it stays visible on any background.
    const qx::PixelRect r{std::min(rubberBand_.x0, rubberBand_.x1), std::min(rubberBand_.y0, rubberBand_.y1),
                          std::max(rubberBand_.x0, rubberBand_.x1), std::max(rubberBand_.y0, rubberBand_.y1)};
    QPen pen(QColor(0x80, 0, 0));
    // The pen width scales with the zoom but never drops below one display pixel; at a scale of
    // 0.5, a pen of 1 still draws 1 pixel wide.
    pen.setWidthF(std::max(1.0, rubberPen_ * scale));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.drawRect(QRectF(r.left * scale, r.top * scale, r.width() * scale, r.height() * scale));
    // Normal composition is restored so that the overlay paints normally.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (overlay_) overlay_(painter, scale);
}

ViewMouse PictureView::toViewMouse(QMouseEvent* event) const {
  const qx::ScrollPos s = scroll();
  ViewMouse m;
  // Adds the scroll offset: a click at viewport (10, 5) with scroll (100, 40) gives pos (110, 45).
  m.pos = event->position().toPoint() + QPoint(s.h, s.v);
  m.global = event->globalPosition().toPoint();
  m.button = event->button();
  m.buttons = event->buttons();
  m.modifiers = event->modifiers();
  return m;
}

void PictureView::mousePressEvent(QMouseEvent* event) { Q_EMIT mousePressed(toViewMouse(event)); }
void PictureView::mouseMoveEvent(QMouseEvent* event) { Q_EMIT mouseMoved(toViewMouse(event)); }
void PictureView::mouseReleaseEvent(QMouseEvent* event) { Q_EMIT mouseReleased(toViewMouse(event)); }
void PictureView::mouseDoubleClickEvent(QMouseEvent* event) { Q_EMIT mouseDoubleClicked(toViewMouse(event)); }

void PictureView::wheelEvent(QWheelEvent* event) {
  // Any forward turn becomes +1 and any backward turn -1, whatever its size; a purely horizontal
  // turn emits nothing.
  const int dy = event->angleDelta().y();
  if (dy != 0) Q_EMIT wheelTurned(dy > 0 ? 1 : -1);
  // Accepting stops the scroll area from scrolling on the wheel.
  event->accept();
}

}  // namespace qx::ui
