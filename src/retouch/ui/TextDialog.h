// The "Insert text" dialog: the text, its font and direction, whether it goes on every marked
// image, and the Undo, Save and Back buttons of the text tool.
#pragma once
#include <QDialog>

#include "retouch/TextDrawing.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qx::ui {

struct TextSettings {
  std::string text = "QUARNEX ";
  qx::TextFont font;
  qx::TextDirection direction = qx::TextDirection::Horizontal;
  bool allMarked = false;
};

class TextDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TextDialog(QWidget* parent = nullptr);
  TextSettings settings() const;
  void setFont(const qx::TextFont& font);

 Q_SIGNALS:
  void settingsChanged();
  void undoRequested();
  void saveRequested();
  void backRequested();    // " Back": the edit is saved under a new name
  void closedByWindow();   // the close box: the edit is discarded

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLineEdit* text_;
  QRadioButton* horizontal_;
  QRadioButton* vertical_;
  QCheckBox* allMarked_;
  qx::TextFont font_;
  bool closingByButton_ = false;

 public:
  QPushButton* fontButton = nullptr;
  QPushButton* undoButton = nullptr;
  QPushButton* saveButton = nullptr;
  QPushButton* backButton = nullptr;
};

}  // namespace qx::ui
