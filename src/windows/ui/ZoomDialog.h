// The exact zoom dialog of both image windows: one edit for a whole percentage from 1 to 1600.
#pragma once
#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qx::ui {

class ZoomDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ZoomDialog(QWidget* parent = nullptr);

  void preset(int zoom);
  QString text() const;

  // Opens the dialog modally, preset with `zoom`. Returns the accepted zoom, or nothing on Cancel
  // and on text that is not a whole number from 1 to 1600 (then `message` is shown).
  static std::optional<int> ask(QWidget* parent, int zoom, const std::function<void(const QString&)>& message);

 private:
  QLabel* label_;
  QLineEdit* edit_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace qx::ui
