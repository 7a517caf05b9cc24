/*
 * Builds the image window as one borderless-laid-out picture view filling the widget, and places
 * it in the left half of the primary screen's available area.
 */
#include "app/ui/ImageWindow.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "app/ui/SimplePictureView.h"

namespace qx::ui {

ImageWindow::ImageWindow() : QWidget(nullptr) {
  setObjectName("Form3");
  setWindowTitle(kDefaultCaption);
  Image1 = new SimplePictureView(this);
  Image1->setObjectName("Image1");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Image1);
  resize(640, 480);
}

void ImageWindow::showPicture(const qx::Picture& picture) { Image1->setPicture(picture); }

void ImageWindow::placeOnScreen(int top) {
  const QScreen* screen = QApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // With an available area 1920 wide ending at bottom() 1079 and top 150, the window is 960 wide
  // and 1079 - 150 - 30 = 899 high; it is never made lower than 200.
  setGeometry(area.left(), top, area.width() / 2, std::max(200, area.bottom() - top - 30));
}

}  // namespace qx::ui
