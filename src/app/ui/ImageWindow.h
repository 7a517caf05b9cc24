// The image window (left half of the screen): shows the list entry selected in the main window.
#pragma once
#include <QWidget>

#include "imaging/Picture.h"

namespace qx::ui {

class SimplePictureView;

class ImageWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kDefaultCaption = "QUARNEX - Selected  I m a g e";
  ImageWindow();

  SimplePictureView* Image1;
  void showPicture(const qx::Picture& picture);
  // Left half of the screen below the main window.
  void placeOnScreen(int top);
};

}  // namespace qx::ui
