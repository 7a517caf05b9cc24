// The InfoBox window: one list box into which stacking writes its alignment lines.
#pragma once
#include <QWidget>

class QListWidget;

namespace qx::ui {

class TForm20 : public QWidget {
  Q_OBJECT

 public:
  TForm20();

  QListWidget* ListBox1;

  // New lines go to the top.
  void insertLine(const QString& line);
};

}  // namespace qx::ui
