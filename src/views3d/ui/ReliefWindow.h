// "QUARNEX  Relief parameters": the three values of the relief shading of the 3D views, shown
// while the 3D views dialog's "Relief" is ticked.
#pragma once
#include <QWidget>

#include "views3d/Views3dFields.h"

class QLineEdit;

namespace qx::ui {

class ReliefWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ReliefWindow(QWidget* owner);

  qx::ReliefFields fields() const;
  void setFields(const qx::ReliefFields& fields);
  // Shows the window near the top left of the screen (240, 5), or, where the 3D views dialog
  // (`dialogFrame`) stands there, left of it or below it: it must not cover the dialog's controls.
  void showBeside(const QRect& dialogFrame);

  QLineEdit* intensityEdit;  // "Shadow intensity (%)"
  QLineEdit* densityEdit;    // "Dot density (%)"
  QLineEdit* overlayEdit;    // "Structure overlay (%)"
};

}  // namespace qx::ui
