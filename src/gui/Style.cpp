// Fusion with a slate-grey palette: dark grey-blue surfaces, light text, a steel-blue highlight.
#include "gui/Style.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace qx::ui {

// The style is set before the palette because switching the application style resets the palette
// to the initial colours or the system defaults.
void applySlateGreyStyle(QApplication& app) {
  app.setStyle(QStyleFactory::create("Fusion"));
  const QColor window(0x3b, 0x45, 0x52);
  const QColor base(0x2b, 0x33, 0x3d);
  const QColor alternate(0x34, 0x3d, 0x48);
  const QColor button(0x46, 0x51, 0x5f);
  const QColor text(0xe6, 0xea, 0xef);
  const QColor disabledText(0x8a, 0x93, 0x9e);
  const QColor highlight(0x5a, 0x7c, 0xa6);

  QPalette p;
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, alternate);
  p.setColor(QPalette::ToolTipBase, QColor(0xf4, 0xf4, 0xe0));
  p.setColor(QPalette::ToolTipText, Qt::black);
  p.setColor(QPalette::PlaceholderText, disabledText);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::white);
  p.setColor(QPalette::Link, QColor(0x8c, 0xb4, 0xe6));
  p.setColor(QPalette::Highlight, highlight);
  p.setColor(QPalette::HighlightedText, Qt::white);
  // The 3D bevel shades come from the button colour. lighter(130) scales its HSV value by 1.3,
  // e.g. a value of 95 (0x5f) becomes about 123, and lighter(115) gives about 109.
  p.setColor(QPalette::Light, button.lighter(130));
  p.setColor(QPalette::Midlight, button.lighter(115));
  // darker(160) divides the window colour's value by 1.6, e.g. 82 (0x52) becomes about 51.
  p.setColor(QPalette::Mid, window.darker(120));
  p.setColor(QPalette::Dark, window.darker(160));
  p.setColor(QPalette::Shadow, Qt::black);
  // In the Disabled group, text turns grey and buttons take the window colour, so disabled buttons
  // blend into the surface.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, disabledText);
  p.setColor(QPalette::Disabled, QPalette::Button, window);
  app.setPalette(p);
}

}  // namespace qx::ui
