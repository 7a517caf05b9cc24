// Option sub-menus whose title shows the current value ("[Save as]= Original"): choosing an item
// checks it, rewrites the title and applies the value.
#pragma once
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace qx::ui {

struct OptionChoice {
  QString item;                 // the sub-item's caption
  QString title;                // the menu title once this item is chosen (empty: title stays)
  std::function<void()> apply;  // what choosing it does
  const char* objectName = nullptr;
};

// Adds a sub-menu to `parent` with exclusive, checkable items; `initial` is checked and its
// title shown without running its apply. Returns the menu; its actions are in menu->actions().
QMenu* addOptionMenu(QMenu* parent, const char* objectName, const QString& fixedTitle,
                     std::vector<OptionChoice> choices, int initial);

// Chooses item `index` of such a menu as a click would (title, check, apply).
void chooseOption(QMenu* menu, int index);
// The index of the checked item.
int chosenOption(const QMenu* menu);

}  // namespace qx::ui
