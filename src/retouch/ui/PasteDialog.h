// "Paste clipboard": the clipboard's picture is drawn where the image is clicked; Save keeps it
// (for the shown picture or every marked image), Undo and Back.
#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace qx::ui {

class PasteDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PasteDialog(QWidget* parent = nullptr);
  bool allMarked() const;

 Q_SIGNALS:
  void saveRequested();
  void undoRequested();
  void backRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QCheckBox* allMarked_;

 public:
  QPushButton* saveButton = nullptr;
  QPushButton* undoButton = nullptr;
  QPushButton* backButton = nullptr;
};

}  // namespace qx::ui
