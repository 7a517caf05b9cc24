// The main window's menus: File, Image list, Stack operations and Help. Options are in
// MainWindowOptions.cpp. Commands of windows that this program does not have yet stay disabled.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/Session.h"
#include "gui/MainWindow.h"

namespace qx::ui {

namespace {

// Actions whose windows exist carry this property; "Stack operations" enables only them.
constexpr const char* kAvailable = "qxAvailable";

// The object name is set to name. A shortcut is set only when one is given. The availability is
// stored as the kAvailable property so updateStackMenu can later keep unavailable items disabled.
// An unavailable item is disabled at once.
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
  // Example: "Add images" with "Ctrl+A" becomes the caption "Add images\tCtrl+A". Qt shows the
  // part after the tab in the shortcut column, but no shortcut is assigned, so the key is not
  // claimed twice.
  return addItem(menu, name, caption + "\t" + key);
}

}  // namespace

// The menu bar shows the menus in the order they are built here.
void MainWindow::buildMenus() {
  buildFileMenu();
  buildImageListMenu();
  buildStackMenu();
  buildOptionsMenu();
  buildHelpMenu();
}

void MainWindow::buildFileMenu() {
  fileMenu = menuBar()->addMenu("File");
  fileMenu->setObjectName("File1");
  addImagesAction = addItem(fileMenu, "SelectPictures1", "Add image(s)", QKeySequence("Ctrl+A"));
  clearListAction = addItem(fileMenu, "Clearlist1", "Clear list", QKeySequence("Ctrl+C"));
  // Unavailable and not connected, so this item stays disabled.
  stackSubfoldersAction = addItem(fileMenu, "Stackmultiplesubfolders1", "Stack multiple subfolders", {}, false);
  fileMenu->addSeparator();
  saveResultAction = addItem(fileMenu, "SaveResult1", "Save result as ", QKeySequence("Ctrl+S"));
  saveDepthMapAction = addItem(fileMenu, "Save3Dmap1", "Save depth map as");
  printAction = addItem(fileMenu, "Print1", "Print result window ", QKeySequence("Ctrl+P"));
  fileMenu->addSeparator();
  // Ctrl+Q runs exitProgram, connected below.
  exitAction = addItem(fileMenu, "ExitProgram1", "Exit QUARNEX", QKeySequence("Ctrl+Q"));

  connect(addImagesAction, &QAction::triggered, this, &MainWindow::addImages);
  connect(clearListAction, &QAction::triggered, this, &MainWindow::clearList);
  connect(saveResultAction, &QAction::triggered, this, &MainWindow::saveResult);
  connect(saveDepthMapAction, &QAction::triggered, this, &MainWindow::saveDepthMap);
  connect(printAction, &QAction::triggered, this, &MainWindow::printResult);
  connect(exitAction, &QAction::triggered, this, &MainWindow::exitProgram);
}

void MainWindow::buildImageListMenu() {
  imageListMenu = menuBar()->addMenu("Image list");
  imageListMenu->setObjectName("Imagelist1");
  reverseListAction = addItem(imageListMenu, "Reverselist1", "Reverse order of images", QKeySequence("Ctrl+O"));
  markAllAction = addItem(imageListMenu, "Markall1", "Mark all", QKeySequence("Ctrl+M"));
  toggleMarksAction = addItem(imageListMenu, "Togglemarks1", "Toggle marks", QKeySequence("Ctrl+T"));
  renameMarkedAction = addItem(imageListMenu, "Renamemarkedfiles1", "Rename marked files", QKeySequence("Ctrl+N"));
  removeMarkedAction =
      addItem(imageListMenu, "RemoveMARKEDfilesfromlist1", "Remove marked files from list", QKeySequence("Ctrl+R"));
  imageListMenu->addSeparator();
  deleteMarkedResultsAction = addItem(imageListMenu, "Deleteallresfiles1", "Delete marked qn-files");
  deleteAllResultsAction = addItem(imageListMenu, "Deleteallresfiles2", "Delete all qn-files", QKeySequence("Ctrl+X"));
  deleteMarkedFilesAction = addItem(imageListMenu, "Deletemarkedoriginals1", "Delete all marked files (Caution!)");
  imageListMenu->addSeparator();
  // These two items run the same slots as the File menu's Add image(s) and Clear list.
  listAddImagesAction = addItemShowingKey(imageListMenu, "Addimages", "Add images", "Ctrl+A");
  listClearAction = addItemShowingKey(imageListMenu, "Clearlist2", "Clear list ", "Ctrl+C");
  imageListMenu->addSeparator();
  makeMpoAction = addItem(imageListMenu, "GenerateMPOfile1", "Generate MPO file");
  makeGifAction =
      addItem(imageListMenu, "GenerateanimatedGIF1", "Generate animated GIF image", QKeySequence("Ctrl+G"));
  // The slide show item is unavailable and is not connected here.
  slideShowAction = addItem(imageListMenu, "Startslideshow1", "Start slide show", QKeySequence("F12"), false);

  connect(reverseListAction, &QAction::triggered, this, &MainWindow::reverseList);
  connect(markAllAction, &QAction::triggered, this, &MainWindow::markAll);
  connect(toggleMarksAction, &QAction::triggered, this, &MainWindow::toggleMarks);
  connect(renameMarkedAction, &QAction::triggered, this, &MainWindow::openRenameDialog);
  connect(removeMarkedAction, &QAction::triggered, this, &MainWindow::removeMarkedFromList);
  connect(deleteMarkedResultsAction, &QAction::triggered, this, &MainWindow::deleteMarkedResultFiles);
  connect(deleteAllResultsAction, &QAction::triggered, this, &MainWindow::deleteAllResultFiles);
  connect(deleteMarkedFilesAction, &QAction::triggered, this, &MainWindow::deleteMarkedFiles);
  connect(listAddImagesAction, &QAction::triggered, this, &MainWindow::addImages);
  connect(listClearAction, &QAction::triggered, this, &MainWindow::clearList);
  connect(makeMpoAction, &QAction::triggered, this, &MainWindow::openMpoDialog);
  connect(makeGifAction, &QAction::triggered, this, &MainWindow::openGifDialog);
}

void MainWindow::buildStackMenu() {
  stackMenu = menuBar()->addMenu("Stack operations");
  stackMenu->setObjectName("Stack1");
  // The stack items take F1 to F11 in menu order. Availability is fixed here, and updateStackMenu
  // switches them on or off by how many images are marked.
  simpleStackingAction = addItem(stackMenu, "Selectsharpareas1", "Simple Focus Stacking", QKeySequence("F1"));
  expertStackingAction = addItem(stackMenu, "Setstackingparameters1", "Expert Focus Stacking", QKeySequence("F2"));
  colourStackingAction = addItem(stackMenu, "Colourbasedstacking1", "Colour-based stacking", QKeySequence("F3"), false);
  averageAction = addItem(stackMenu, "Averagemarkedimages1", "Average marked images", QKeySequence("F4"), false);
  intermediateImagesAction =
      addItem(stackMenu, "Insertintermediateimages1", "Insert intermediate images", QKeySequence("F5"), false);
  // In Qt menu text "&&" shows one ampersand instead of marking a mnemonic.
  alignAction =
      addItem(stackMenu, "Autoadjustxypositions1", "Auto-align positions && resize", QKeySequence("F6"));
  brightnessAction = addItem(stackMenu, "Autoadjustbrightness1", "Auto-adjust brightness", QKeySequence("F7"), false);
  whiteBalanceAction = addItem(stackMenu, "Setwhitebalance1", "Set white balance", QKeySequence("F8"), false);
  addSubtractAction = addItem(stackMenu, "Addorsubtract1", "Add or subtract 1st image", QKeySequence("F9"), false);
  backgroundCorrectionAction = addItem(stackMenu, "Setbackground1", "Set background/flat-field ", QKeySequence("F10"), false);
  divideByFirstAction = addItem(stackMenu, "Dividebyfirst1", "Divide by 1st image", QKeySequence("F11"), false);
  stackMenu->addSeparator();
  // Mount and split are not in updateStackMenu's lists, so they stay enabled regardless of the
  // marks.
  mountSideBySideAction = addItem(stackMenu, "MountSideBySide1", "Mount 2 marked images Side-By-Side");
  splitSideBySideAction = addItem(stackMenu, "SplitSideBySide1", "Split all marked Side-By-Side images");
  stackMenu->addSeparator();
  imageParametersInfoAction = addItem(stackMenu, "InfoChangeimageparameters1", "Info: Change image parameters");
  depthMapsInfoAction = addItem(stackMenu, "Generate3Dviews1", "Info: Depth maps and 3D views ");

  // The enable states are recomputed each time the menu opens, because marks can change without a
  // refreshList.
  connect(stackMenu, &QMenu::aboutToShow, this, &MainWindow::stackMenuAboutToShow);
  connect(simpleStackingAction, &QAction::triggered, this, &MainWindow::openSimpleMode);
  connect(expertStackingAction, &QAction::triggered, this, &MainWindow::openExpertPanel);
  connect(alignAction, &QAction::triggered, this, &MainWindow::alignMarkedImagesClicked);
  connect(mountSideBySideAction, &QAction::triggered, this, &MainWindow::mountSideBySide);
  connect(splitSideBySideAction, &QAction::triggered, this, &MainWindow::splitSideBySide);
  connect(imageParametersInfoAction, &QAction::triggered, this, &MainWindow::showImageParametersInfo);
  connect(depthMapsInfoAction, &QAction::triggered, this, &MainWindow::showDepthMapsInfo);
}

void MainWindow::buildHelpMenu() {
  helpMenu = menuBar()->addMenu("Help");
  helpMenu->setObjectName("Help1");
  // The manual, the short reference and the home page belong to the help window, which this
  // program does not have yet.
  manualAction = addItem(helpMenu, "Manual1", "Manual  EN / DE / FR / IT / ES", {}, false);
  shortReferenceAction = addItem(helpMenu, "Shortreference1", "Short reference (HTML)", QKeySequence("Ctrl+F1"), false);
  homepageAction = addItem(helpMenu, "Homepage1", "Open QUARNEX Homepage", {}, false);
  // All four Help items are unavailable and none is connected, so they all stay disabled.
  freewareAction = addItem(helpMenu, "Freeware1", "Freeware without any warranty", {}, false);
}

// The item states are brought up to date before backFromPanel runs.
void MainWindow::stackMenuAboutToShow() {
  updateStackMenu();
  backFromPanel();
}

void MainWindow::updateStackMenu() {
  if (busy()) return;  // the busy scope restores the states it found
  const int marked = ctx_.session.markedCount();
  // An item is enabled only when its condition holds and it was created as available. An
  // unavailable item never becomes enabled.
  auto enable = [](QAction* a, bool on) { a->setEnabled(on && a->property(kAvailable).toBool()); };
  // These eight need at least two marked images. Example: with one marked image, align and simple
  // stacking are disabled. With two marked, both are enabled, while the unavailable ones such as
  // averaging stay off.
  for (QAction* a : {brightnessAction, alignAction, simpleStackingAction, averageAction,
                     addSubtractAction, backgroundCorrectionAction, divideByFirstAction, intermediateImagesAction})
    enable(a, marked > 1);
  // These two need one marked image, but both were created unavailable, so they stay disabled.
  for (QAction* a : {colourStackingAction, whiteBalanceAction}) enable(a, marked >= 1);
}

}  // namespace qx::ui
