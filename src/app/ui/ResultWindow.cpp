/*
 * Builds a window filled by one margin-free picture view, first 640 by 480, and can place it on
 * the right half of the primary screen's free area.
 */
#include "app/ui/ResultWindow.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "app/ui/PictureView.h"

namespace qxui {

ResultWindow::ResultWindow() : QWidget(nullptr) {
  setObjectName("Form4");
  setWindowTitle(kDefaultCaption);
  Image1 = new PictureView(this);
  Image1->setObjectName("Image1");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Image1);
  resize(640, 480);
}

void ResultWindow::showPicture(const qx::Picture& picture) { Image1->setPicture(picture); }

const QImage& ResultWindow::shownImage() const { return Image1->image(); }

void ResultWindow::placeOnScreen(int top) {
  const QScreen* screen = QApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // An area at 0,0 of 1920 by 1040 with top 100 gives x 960, width 960 and height 1039 - 100 - 30
  // = 909, never under 200.
  setGeometry(area.left() + area.width() / 2, top, area.width() / 2, std::max(200, area.bottom() - top - 30));
}

}  // namespace qxui
