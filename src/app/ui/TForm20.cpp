/*
 * Builds the InfoBox tool window: one monospaced list that fills the window inside 2-pixel
 * margins. insertLine puts each new line at row 0, so the newest line is always on top.
 */
#include "app/ui/TForm20.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace qx::ui {

TForm20::TForm20() : QWidget(nullptr, Qt::Tool) {
  setObjectName("Form20");
  setWindowTitle("InfoBox");
  resize(520, 300);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  QFont mono("monospace");
  mono.setStyleHint(QFont::TypeWriter);
  ListBox1->setFont(mono);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(ListBox1);
}

void TForm20::insertLine(const QString& line) { ListBox1->insertItem(0, line); }

}  // namespace qx::ui
