// The result window (right half of the screen): shows the stacked result and progress captions.
#pragma once
#include <QWidget>

#include "imaging/Picture.h"

namespace qx::ui {

class SimplePictureView;

class ResultWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kDefaultCaption = "QUARNEX  -  R e s u l t";
  ResultWindow();

  SimplePictureView* Image1;
  void showPicture(const qx::Picture& picture);
  // The picture shown now (what "Save result as" and printing take).
  const qx::Picture& picture() const { return picture_; }
  // Right half of the screen below the main window.
  void placeOnScreen(int top);

 private:
  qx::Picture picture_;
};

}  // namespace qx::ui
