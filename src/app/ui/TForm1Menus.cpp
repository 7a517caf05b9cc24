// The main window's menus: File, Image list, Stack operations and Help. Options are in
// TForm1Options.cpp. Commands of windows that this program does not have yet stay disabled.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/Session.h"
#include "app/ui/TForm1.h"

namespace qx::ui {

namespace {

// Actions whose windows exist carry this property; "Stack operations" enables only them.
constexpr const char* kAvailable = "qxAvailable";

// Creates a menu action with an object name and an optional shortcut. It records in kAvailable
// whether its window exists. An unavailable action starts disabled and stays disabled, because
// updateStackMenu ANDs every state with this property.
QAction* addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {},
                 bool available = true) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  a->setProperty(kAvailable, available);
  if (!available) a->setEnabled(false);
  return a;
}

// A second item with an already used short-cut: the key is shown, but only the first item owns it.
QAction* addItemShowingKey(QMenu* menu, const char* name, const QString& caption, const QString& key) {
  // In Qt, the text after a tab is shown in the shortcut column without registering a shortcut.
  // The key is therefore displayed here while the first action keeps the binding.
  return addItem(menu, name, caption + "\t" + key);
}

}  // namespace

// The call order sets the menu bar order: File, Image list, Stack operations, Options, Help.
void TForm1::buildMenus() {
  buildFileMenu();
  buildImageListMenu();
  buildStackMenu();
  buildOptionsMenu();
  buildHelpMenu();
}

void TForm1::buildFileMenu() {
  File1 = menuBar()->addMenu("File");
  File1->setObjectName("File1");
  SelectPictures1 = addItem(File1, "SelectPictures1", "Add image(s)", QKeySequence("Ctrl+A"));
  Clearlist1 = addItem(File1, "Clearlist1", "Clear list", QKeySequence("Ctrl+C"));
  // This item is created unavailable and is never connected.
  Stackmultiplesubfolders1 = addItem(File1, "Stackmultiplesubfolders1", "Stack multiple subfolders", {}, false);
  File1->addSeparator();
  SaveResult1 = addItem(File1, "SaveResult1", "Save result as ", QKeySequence("Ctrl+S"));
  Save3Dmap1 = addItem(File1, "Save3Dmap1", "Save depth map as");
  Print1 = addItem(File1, "Print1", "Print result window ", QKeySequence("Ctrl+P"));
  File1->addSeparator();
  // The File menu binds Ctrl+A, Ctrl+C, Ctrl+S, Ctrl+P and Ctrl+Q. The Image list menu only
  // displays Ctrl+A and Ctrl+C again.
  ExitProgram1 = addItem(File1, "ExitProgram1", "Exit QUARNEX", QKeySequence("Ctrl+Q"));

  connect(SelectPictures1, &QAction::triggered, this, &TForm1::SelectPictures1Click);
  connect(Clearlist1, &QAction::triggered, this, &TForm1::Clearlist1Click);
  connect(SaveResult1, &QAction::triggered, this, &TForm1::SaveResult1Click);
  connect(Save3Dmap1, &QAction::triggered, this, &TForm1::Save3Dmap1Click);
  connect(Print1, &QAction::triggered, this, &TForm1::Print1Click);
  connect(ExitProgram1, &QAction::triggered, this, &TForm1::ExitProgram1Click);
}

void TForm1::buildImageListMenu() {
  Imagelist1 = menuBar()->addMenu("Image list");
  Imagelist1->setObjectName("Imagelist1");
  Reverselist1 = addItem(Imagelist1, "Reverselist1", "Reverse order of images", QKeySequence("Ctrl+O"));
  Markall1 = addItem(Imagelist1, "Markall1", "Mark all", QKeySequence("Ctrl+M"));
  Togglemarks1 = addItem(Imagelist1, "Togglemarks1", "Toggle marks", QKeySequence("Ctrl+T"));
  Renamemarkedfiles1 = addItem(Imagelist1, "Renamemarkedfiles1", "Rename marked files", QKeySequence("Ctrl+N"));
  RemoveMARKEDfilesfromlist1 =
      addItem(Imagelist1, "RemoveMARKEDfilesfromlist1", "Remove marked files from list", QKeySequence("Ctrl+R"));
  Imagelist1->addSeparator();
  Deleteallresfiles1 = addItem(Imagelist1, "Deleteallresfiles1", "Delete marked qn-files");
  Deleteallresfiles2 = addItem(Imagelist1, "Deleteallresfiles2", "Delete all qn-files", QKeySequence("Ctrl+X"));
  Deletemarkedoriginals1 = addItem(Imagelist1, "Deletemarkedoriginals1", "Delete all marked files (Caution!)");
  Imagelist1->addSeparator();
  // These two items are connected below to the same slots as File's "Add image(s)" and "Clear
  // list".
  Addimages = addItemShowingKey(Imagelist1, "Addimages", "Add images", "Ctrl+A");
  Clearlist2 = addItemShowingKey(Imagelist1, "Clearlist2", "Clear list ", "Ctrl+C");
  Imagelist1->addSeparator();
  GenerateMPOfile1 = addItem(Imagelist1, "GenerateMPOfile1", "Generate MPO file");
  GenerateanimatedGIF1 =
      addItem(Imagelist1, "GenerateanimatedGIF1", "Generate animated GIF image", QKeySequence("Ctrl+G"));
  // The slide show item is unavailable and has no connection.
  Startslideshow1 = addItem(Imagelist1, "Startslideshow1", "Start slide show", QKeySequence("F12"), false);

  connect(Reverselist1, &QAction::triggered, this, &TForm1::Reverselist1Click);
  connect(Markall1, &QAction::triggered, this, &TForm1::Markall1Click);
  connect(Togglemarks1, &QAction::triggered, this, &TForm1::Togglemarks1Click);
  connect(Renamemarkedfiles1, &QAction::triggered, this, &TForm1::Renamemarkedfiles1Click);
  connect(RemoveMARKEDfilesfromlist1, &QAction::triggered, this, &TForm1::RemoveMARKEDfilesfromlist1Click);
  connect(Deleteallresfiles1, &QAction::triggered, this, &TForm1::Deleteallresfiles1Click);
  connect(Deleteallresfiles2, &QAction::triggered, this, &TForm1::Deleteallresfiles2Click);
  connect(Deletemarkedoriginals1, &QAction::triggered, this, &TForm1::Deletemarkedoriginals1Click);
  connect(Addimages, &QAction::triggered, this, &TForm1::SelectPictures1Click);
  connect(Clearlist2, &QAction::triggered, this, &TForm1::Clearlist1Click);
  connect(GenerateMPOfile1, &QAction::triggered, this, &TForm1::GenerateMPOfile1Click);
  connect(GenerateanimatedGIF1, &QAction::triggered, this, &TForm1::Generateanimatedgif1Click);
}

void TForm1::buildStackMenu() {
  Stack1 = menuBar()->addMenu("Stack operations");
  Stack1->setObjectName("Stack1");
  Selectsharpareas1 = addItem(Stack1, "Selectsharpareas1", "Simple Focus Stacking", QKeySequence("F1"));
  Setstackingparameters1 = addItem(Stack1, "Setstackingparameters1", "Expert Focus Stacking", QKeySequence("F2"));
  Colourbasedstacking1 = addItem(Stack1, "Colourbasedstacking1", "Colour-based stacking", QKeySequence("F3"), false);
  Averagemarkedimages1 = addItem(Stack1, "Averagemarkedimages1", "Average marked images", QKeySequence("F4"), false);
  Insertintermediateimages1 =
      addItem(Stack1, "Insertintermediateimages1", "Insert intermediate images", QKeySequence("F5"), false);
  // In Qt a single "&" marks a mnemonic, so "&&" shows a literal "&" in the caption.
  // setResizeDuringAlignment replaces this text whenever the resize option changes.
  Autoadjustxypositions1 =
      addItem(Stack1, "Autoadjustxypositions1", "Auto-align positions && resize", QKeySequence("F6"));
  Autoadjustbrightness1 = addItem(Stack1, "Autoadjustbrightness1", "Auto-adjust brightness", QKeySequence("F7"), false);
  Setwhitebalance1 = addItem(Stack1, "Setwhitebalance1", "Set white balance", QKeySequence("F8"), false);
  Addorsubtract1 = addItem(Stack1, "Addorsubtract1", "Add or subtract 1st image", QKeySequence("F9"), false);
  Setbackground1 = addItem(Stack1, "Setbackground1", "Set background/flat-field ", QKeySequence("F10"), false);
  Dividebyfirst1 = addItem(Stack1, "Dividebyfirst1", "Divide by 1st image", QKeySequence("F11"), false);
  Stack1->addSeparator();
  // The side-by-side items stay enabled in every state. updateStackMenu does not touch them, and
  // they are also reachable from the image window's Edit menu.
  MountSideBySide1 = addItem(Stack1, "MountSideBySide1", "Mount 2 marked images Side-By-Side");
  SplitSideBySide1 = addItem(Stack1, "SplitSideBySide1", "Split all marked Side-By-Side images");
  Stack1->addSeparator();
  InfoChangeimageparameters1 = addItem(Stack1, "InfoChangeimageparameters1", "Info: Change image parameters");
  Generate3Dviews1 = addItem(Stack1, "Generate3Dviews1", "Info: Depth maps and 3D views ");

  // Enable states are recomputed each time the Stack operations menu is about to open, not only
  // after list commands.
  connect(Stack1, &QMenu::aboutToShow, this, &TForm1::Stack1Click);
  connect(Selectsharpareas1, &QAction::triggered, this, &TForm1::Selectsharpareas1Click);
  connect(Setstackingparameters1, &QAction::triggered, this, &TForm1::Setstackingparameters1Click);
  connect(Autoadjustxypositions1, &QAction::triggered, this, &TForm1::Autoadjustxypositions1Click);
  connect(MountSideBySide1, &QAction::triggered, this, &TForm1::Mount2markedimagessidebyside1Click);
  connect(SplitSideBySide1, &QAction::triggered, this, &TForm1::SplitallmarkedLRimages1Click);
  connect(InfoChangeimageparameters1, &QAction::triggered, this, &TForm1::InfoChangeimageparameters1Click);
  connect(Generate3Dviews1, &QAction::triggered, this, &TForm1::Generate3Dviews1Click);
}

void TForm1::buildHelpMenu() {
  Help1 = menuBar()->addMenu("Help");
  Help1->setObjectName("Help1");
  // The manual, the short reference and the home page belong to the help window, which this
  // program does not have yet.
  Manual1 = addItem(Help1, "Manual1", "Manual  EN / DE / FR / IT / ES", {}, false);
  Shortreference1 = addItem(Help1, "Shortreference1", "Short reference (HTML)", QKeySequence("Ctrl+F1"), false);
  Homepage1 = addItem(Help1, "Homepage1", "Open QUARNEX Homepage", {}, false);
  Freeware1 = addItem(Help1, "Freeware1", "Freeware without any warranty", {}, false);
}

// Runs when the Stack operations menu is about to open. It refreshes the enable states and then
// calls BnBack1Click.
void TForm1::Stack1Click() {
  updateStackMenu();
  BnBack1Click();
}

void TForm1::updateStackMenu() {
  if (busy()) return;  // the busy scope restores the states it found
  // For example, with 1 marked image the first group is disabled, and Colourbasedstacking1 and
  // Setwhitebalance1 still stay off because they were created unavailable. With 2 marked images
  // only Autoadjustxypositions1 and Selectsharpareas1 of the first group become enabled.
  const int marked = ctx_.session.markedCount();
  auto enable = [](QAction* a, bool on) { a->setEnabled(on && a->property(kAvailable).toBool()); };
  for (QAction* a : {Autoadjustbrightness1, Autoadjustxypositions1, Selectsharpareas1, Averagemarkedimages1,
                     Addorsubtract1, Setbackground1, Dividebyfirst1, Insertintermediateimages1})
    enable(a, marked > 1);
  for (QAction* a : {Colourbasedstacking1, Setwhitebalance1}) enable(a, marked >= 1);
}

}  // namespace qx::ui
