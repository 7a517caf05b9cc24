/*
 * Builds a tool window holding one monospace list box and adds lines to it.
 */
#include "app/ui/InfoBox.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace qx::ui {

InfoBox::InfoBox() : QWidget(nullptr, Qt::Tool) {
  setObjectName("Form20");
  setWindowTitle("InfoBox");
  resize(520, 300);
  lineList = new QListWidget(this);
  lineList->setObjectName("ListBox1");
  QFont mono("monospace");
  mono.setStyleHint(QFont::TypeWriter);
  lineList->setFont(mono);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(lineList);
}

// Inserting at row 0 puts each new line above the earlier ones.
void InfoBox::insertLine(const QString& line) { lineList->insertItem(0, line); }

}  // namespace qx::ui
