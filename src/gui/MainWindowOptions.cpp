// The "Options" menu: every item shows its value in its caption; choosing a value records it in
// the session.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/ImageFiles.h"
#include "app/Session.h"
#include "gui/OptionMenu.h"
#include "gui/MainWindow.h"
#include "app/ui/InfoBox.h"
#include "stacking/ui/ExpertPanel.h"

namespace qx::ui {

namespace {

// Builds the two items of an on/off menu. Index 0 is "On" and index 1 is "Off", so an initial
// index of 1 starts a menu on Off. Each lambda holds its own copy of `set`. The titles are the
// prefix plus the value, e.g. "[Sort files alphabetically]= On".
std::vector<OptionChoice> onOff(const QString& prefix, std::function<void(bool)> set, const char* onName = nullptr,
                                const char* offName = nullptr) {
  return {{"On", prefix + "On", [set] { set(true); }, onName}, {"Off", prefix + "Off", [set] { set(false); }, offName}};
}

}  // namespace

// The calls add entries in this order, which is the order of the menu. Each one adds to
// optionsMenu, so the menu must be created first. The separator splits the first seven entries
// from the rest.
void MainWindow::buildOptionsMenu() {
  optionsMenu = menuBar()->addMenu("Options");
  optionsMenu->setObjectName("Options1");
  addSaveAsMenu();
  addTimeStampItem();
  addOriginalNameMenu();
  addAlignmentMenus();
  addCropRatioMenu();
  addExportStepsMenu();
  addSlideShowItem();
  optionsMenu->addSeparator();
  addBackgroundMenu();
  addDepthMapItems();
  addAnaglyphMenu();
  addSortMenu();
  addSkipMenu();
  addHiddenItems();
}

void MainWindow::addSaveAsMenu() {
  qx::Session& s = ctx_.session;
  struct Value {
    const char* item;
    const char* shown;
    const char* extension;
  };
  // Index 0, "Original", is checked at start and titles the menu "[Save as]= Original" without
  // calling setSaveAsOption. Each choice passes its extension string, which is "asis" for
  // Original.
  const Value values[] = {{"Original", "Original", "asis"},
                          {"Bitmap", "Bitmap", ".bmp"},
                          {"jpg file", "jpg file", ".jpg"},
                          {"gif file", "gif file", ".gif"},
                          {"png file", "png file", ".png"}};
  std::vector<OptionChoice> choices;
  for (const Value& v : values) {
    // Copied into a std::string so the lambda keeps its own value rather than anything from the
    // local table, which ends with this function.
    const std::string ext = v.extension;
    choices.push_back({v.item, QString("[Save as]= ") + v.shown, [&s, ext] {
                         qx::setSaveAsOption(s, ext);
                       }});
  }
  saveAsMenu = addOptionMenu(optionsMenu, "Saveasis1", {}, choices, 0);
}

void MainWindow::addTimeStampItem() {
  qx::Session& s = ctx_.session;
  // The caption starts as Off whatever the session holds. Each trigger flips nameWithTimeStamp and
  // rewrites the caption from the new value, so a plain action serves as the switch.
  timeStampAction = optionsMenu->addAction("[Name with time stamp]= Off");
  timeStampAction->setObjectName("Name_w_time_stamp");
  connect(timeStampAction, &QAction::triggered, this, [this, &s] {
    s.naming.nameWithTimeStamp = !s.naming.nameWithTimeStamp;
    timeStampAction->setText(s.naming.nameWithTimeStamp ? "[Name with time stamp]= On"
                                                           : "[Name with time stamp]= Off");
  });
}

void MainWindow::addOriginalNameMenu() {
  qx::Session& s = ctx_.session;
  originalNameMenu = addOptionMenu(
      optionsMenu, "AddoriginalnametopfileOff1", {},
      onOff("[Add original name to qn file]= ",
            [&s](bool on) {
              // Switching off also empties originalNamePart, so none of the old name part is kept.
              s.naming.addOriginalName = on;
              if (!on) s.naming.originalNamePart.clear();
            },
            "addoriname", "addorinameOff"),
      1);
  // Index 0 of onOff is "On", so this is the On item. The menu itself starts on Off (initial 1).
  originalNameOnAction = originalNameMenu->actions().at(0);
}

// Hidden: the expert panel's "+ Size" and "+ Rotation" boxes switch these.
void MainWindow::addAlignmentMenus() {
  // The starting item comes from ctx_.stackOptions.resizeAlign: true checks On (0) and false
  // checks Off (1). Choosing an item calls setResizeDuringAlignment, which also uses
  // resizeOnAction and resizeOffAction. Those are set just below, before any click can happen.
  resizeAlignMenu = addOptionMenu(optionsMenu, "Resizeduringalignment1", {},
                                  onOff("[Resize during alignment]= ",
                                        [this](bool on) { setResizeDuringAlignment(on); }, "ResizeOn", "ResizeOff"),
                                  ctx_.stackOptions.resizeAlign ? 0 : 1);
  resizeAlignMenu->menuAction()->setVisible(false);
  resizeOnAction = resizeAlignMenu->actions().at(0);
  resizeOffAction = resizeAlignMenu->actions().at(1);

  // Built the same way as the resize menu, from rotationAlign and with setCorrectRotation as the
  // setter.
  rotationAlignMenu = addOptionMenu(optionsMenu, "CheckrotationwalignmentOff1", {},
                                    onOff("[Correct rotation w/ alignment]= ",
                                          [this](bool on) { setCorrectRotation(on); }, "RotationOn", "RotationOff"),
                                    ctx_.stackOptions.rotationAlign ? 0 : 1);
  rotationAlignMenu->menuAction()->setVisible(false);
  rotationOnAction = rotationAlignMenu->actions().at(0);
  rotationOffAction = rotationAlignMenu->actions().at(1);
}

void MainWindow::addCropRatioMenu() {
  qx::Session& s = ctx_.session;
  struct Ratio {
    const char* item;
    const char* shown;
    int ratio;
  };
  // Choosing "Fixed 16:9" stores 16 in cropRatio and titles the menu "[Cropping ratio
  // width:height]= 16:9". "Manual" stores 0 and is the starting item.
  const Ratio ratios[] = {{"Manual", "Manual", 0}, {"Fixed 1:1", "1:1", 1}, {"Fixed 3:2", "3:2", 3},
                          {"Fixed 4:3", "4:3", 4}, {"Fixed 16:9", "16:9", 16}};
  std::vector<OptionChoice> choices;
  for (const Ratio& r : ratios) {
    const int ratio = r.ratio;
    choices.push_back({r.item, QString("[Cropping ratio width:height]= ") + r.shown,
                       [&s, ratio] { s.options.cropRatio = ratio; }});
  }
  cropRatioMenu = addOptionMenu(optionsMenu, "CroppingratiowidthheightManual1", {}, choices, 0);
}

void MainWindow::addExportStepsMenu() {
  // Starts on Off (initial 1). The choices write ctx_.stackOptions.exportSteps rather than the
  // session.
  exportStepsMenu = addOptionMenu(
      optionsMenu, "Exportstepwise", {},
      onOff("[Export stacking steps]= ", [this](bool on) { ctx_.stackOptions.exportSteps = on; }), 1);
}

void MainWindow::addSlideShowItem() {
  // No handler is connected, so the item only shows.
  slideShowFeaturesAction = optionsMenu->addAction("Slide show features");
  slideShowFeaturesAction->setObjectName("Slideshowfeatures1");
  slideShowFeaturesAction->setEnabled(false);  // the slide-show window is not part of this program yet
}

void MainWindow::addBackgroundMenu() {
  struct Mode {
    const char* item;
    qx::BackgroundMode mode;
  };
  // Every choice has an empty title, so addOptionMenu never rewrites the menu title and "Use as
  // stacking background" stays. Only the checkmark shows the mode, with Mean pixels checked at
  // start.
  const Mode modes[] = {{"Mean pixels", qx::BackgroundMode::Mean},
                        {"Darkest pixels", qx::BackgroundMode::Darkest},
                        {"Brightest pixels", qx::BackgroundMode::Brightest},
                        {"(Dark.+Bright.)/2", qx::BackgroundMode::DarkBright},
                        {"Colour", qx::BackgroundMode::Colour},
                        {"Last image", qx::BackgroundMode::LastImage}};
  std::vector<OptionChoice> choices;
  for (const Mode& m : modes) {
    const qx::BackgroundMode mode = m.mode;
    choices.push_back({m.item, {}, [this, mode] { ctx_.stackOptions.backgroundMode = mode; }});
  }
  backgroundMenu = addOptionMenu(optionsMenu, "Useasbackground1", "Use as stacking background", choices, 0);
}

void MainWindow::addDepthMapItems() {
  // Plain actions, not option menus: each click runs flipDepthMap or exportGreyDepthMap.
  flipDepthMapAction = optionsMenu->addAction("Flip depth map");
  flipDepthMapAction->setObjectName("Flipdepthmap1");
  connect(flipDepthMapAction, &QAction::triggered, this, &MainWindow::flipDepthMap);
  greyDepthMapAction = optionsMenu->addAction("Export depth map as grey bitmap");
  greyDepthMapAction->setObjectName("Setdepthmaptogreyscale1");
  connect(greyDepthMapAction, &QAction::triggered, this, &MainWindow::exportGreyDepthMap);
}

void MainWindow::addAnaglyphMenu() {
  qx::Session& s = ctx_.session;
  struct Mode {
    const char* item;
    const char* shown;
    qx::AnaglyphMode mode;
  };
  const Mode modes[] = {{"Full colour", "Full colour", qx::AnaglyphMode::FullColour},
                        {"Half colour ", "Half colour", qx::AnaglyphMode::HalfColour},
                        {"Optimised (Dubois)", "Dubois", qx::AnaglyphMode::Dubois},
                        {"Optimised (Stereo Photo Maker)", "Stereo Photo Maker", qx::AnaglyphMode::StereoPhotoMaker}};
  std::vector<OptionChoice> choices;
  for (const Mode& m : modes) {
    const qx::AnaglyphMode mode = m.mode;
    choices.push_back({m.item, QString("[Anaglyph mode]= ") + m.shown, [&s, mode] { s.options.anaglyphMode = mode; }});
  }
  // Initial index 3 starts the menu on Stereo Photo Maker, titled "[Anaglyph mode]= Stereo Photo
  // Maker", without writing anaglyphMode.
  anaglyphMenu = addOptionMenu(optionsMenu, "Anaglyphmode", {}, choices, 3);
}

void MainWindow::addSortMenu() {
  qx::Session& s = ctx_.session;
  // Starts on On (index 0), unlike the other on/off menus here.
  sortMenu = addOptionMenu(optionsMenu, "DoSort", {},
                           onOff("[Sort files alphabetically]= ", [&s](bool on) { s.options.sortFiles = on; }), 0);
}

void MainWindow::addSkipMenu() {
  qx::Session& s = ctx_.session;
  std::vector<OptionChoice> choices;
  // Index 0 is Off (skipCount 0), followed by 1, 2, 4 and 9 at indices 1 to 4. Choosing "4" sets
  // skipCount to 4 and the title to "[Stack 1 image / Skip ...]= 4". Each choice clears
  // stackValid, as the alignment setters do.
  choices.push_back({"Off", "[Skip images during stacking]= Off", [this, &s] {
                       ctx_.stackOptions.skipCount = 0;
                       s.stack.stackValid = false;
                     }});
  for (int n : {1, 2, 4, 9})
    choices.push_back({QString::number(n), QString("[Stack 1 image / Skip ...]= %1").arg(n), [this, &s, n] {
                         ctx_.stackOptions.skipCount = n;
                         s.stack.stackValid = false;
                       }});
  reduceSizeMenu = addOptionMenu(optionsMenu, "ReduceSizeStack1", {}, choices, 0);
}

void MainWindow::addHiddenItems() {
  qx::Session& s = ctx_.session;
  // Hidden, and no handler is connected here.
  testParameterAction = optionsMenu->addAction("[Set test parameter]");
  testParameterAction->setObjectName("Testparameter1");
  testParameterAction->setVisible(false);

  infoBoxAction = optionsMenu->addAction("[InfoBox visible]= Off");
  infoBoxAction->setObjectName("ShowHideInfoBoxOn1");
  infoBoxAction->setVisible(false);
  // The flag flips even when no InfoBox exists. The window is shown or hidden only if it exists,
  // and the caption always follows the flag.
  connect(infoBoxAction, &QAction::triggered, this, [this, &s] {
    s.options.infoBoxVisible = !s.options.infoBoxVisible;
    if (ctx_.windows.infoBox) ctx_.windows.infoBox->setVisible(s.options.infoBoxVisible);
    infoBoxAction->setText(s.options.infoBoxVisible ? "[InfoBox visible]= On" : "[InfoBox visible]= Off");
  });
}

// Besides setting the flag, this checks the matching item and rewrites the menu title itself, so a
// call that does not come from a menu click still leaves the menu in step. alignAction is used
// without a check, so it must exist before the first call. In a Qt action caption, "&&" shows as a
// single "&".
void MainWindow::setResizeDuringAlignment(bool on) {
  ctx_.stackOptions.resizeAlign = on;
  (on ? resizeOnAction : resizeOffAction)->setChecked(true);
  resizeAlignMenu->setTitle(on ? "[Resize during alignment]= On" : "[Resize during alignment]= Off");
  alignAction->setText(on ? "Auto-align positions && resize" : "Auto-align positions (resize= Off)");
  ctx_.session.stack.stackValid = false;
}

// Same steps as setResizeDuringAlignment, without the align caption.
void MainWindow::setCorrectRotation(bool on) {
  ctx_.stackOptions.rotationAlign = on;
  (on ? rotationOnAction : rotationOffAction)->setChecked(true);
  rotationAlignMenu->setTitle(on ? "[Correct rotation w/ alignment]= On"
                                           : "[Correct rotation w/ alignment]= Off");
  ctx_.session.stack.stackValid = false;
}

}  // namespace qx::ui
