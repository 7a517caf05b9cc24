// The InfoBox window: one list box into which stacking writes its alignment lines.
#pragma once
#include <QWidget>

class QListWidget;

namespace qx::ui {

class InfoBox : public QWidget {
  Q_OBJECT

 public:
  InfoBox();

  QListWidget* lineList;

  // New lines go to the top.
  void insertLine(const QString& line);
};

}  // namespace qx::ui
