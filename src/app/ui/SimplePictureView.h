// A scrollable view of one engine picture, shown at 100 % or fitted; the image and result
// windows use it until they get their own viewer.
#pragma once
#include <QImage>
#include <QScrollArea>

#include "imaging/Picture.h"

class QLabel;

namespace qx::ui {

// A deep copy of an engine picture as a QImage (the picture may change after this returns).
QImage pictureCopyAsQImage(const qx::Picture& picture);

class SimplePictureView : public QScrollArea {
  Q_OBJECT

 public:
  explicit SimplePictureView(QWidget* parent = nullptr);
  void setPicture(const qx::Picture& picture);
  void setImage(const QImage& image);
  const QImage& image() const { return image_; }
  bool fitToWindow = true;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateScaled();
  QLabel* label_;
  QImage image_;
};

}  // namespace qx::ui
