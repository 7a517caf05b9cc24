/*
 * Builds option sub-menus whose items sit in one exclusive QActionGroup owned by the menu. The
 * `initial` item is checked, and its non-empty title becomes the menu title, without apply
 * running. A click checks its item, sets the title and runs apply. chooseOption takes that same
 * path by index, and chosenOption returns the checked index, or -1 if none.
 */
#include "gui/OptionMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace qx::ui {

QMenu* addOptionMenu(QMenu* parent, const char* objectName, const QString& fixedTitle,
                     std::vector<OptionChoice> choices, int initial) {
  auto* menu = new QMenu(fixedTitle, parent);
  menu->setObjectName(objectName);
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
    OptionChoice choice = choices[static_cast<std::size_t>(i)];
    QAction* a = menu->addAction(choice.item);
    if (choice.objectName) a->setObjectName(choice.objectName);
    a->setCheckable(true);
    group->addAction(a);
    if (i == initial) {
      a->setChecked(true);
      if (!choice.title.isEmpty()) menu->setTitle(choice.title);
    }
    // Each handler holds its own copy of the choice, since the vector ends with this call.
    QObject::connect(a, &QAction::triggered, menu, [menu, a, choice] {
      a->setChecked(true);
      if (!choice.title.isEmpty()) menu->setTitle(choice.title);
      if (choice.apply) choice.apply();
    });
  }
  parent->addMenu(menu);
  return menu;
}

void chooseOption(QMenu* menu, int index) {
  const QList<QAction*> actions = menu->actions();
  if (index >= 0 && index < actions.size()) actions[index]->trigger();
}

int chosenOption(const QMenu* menu) {
  const QList<QAction*> actions = menu->actions();
  for (int i = 0; i < actions.size(); ++i)
    if (actions[i]->isChecked()) return i;
  return -1;
}

}  // namespace qx::ui
