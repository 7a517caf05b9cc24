// The "Options" menu: every item shows its value in its caption; choosing a value records it in
// the session.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/ImageFiles.h"
#include "app/Session.h"
#include "app/ui/OptionMenu.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm20.h"
#include "stacking/ui/ExpertPanel.h"

namespace qx::ui {

namespace {

// Builds the On choice followed by the Off choice. Callers therefore use index 0 for On and 1 for
// Off when they pick the starting item. Each choice calls set with a fixed value and may carry an
// object name.
std::vector<OptionChoice> onOff(const QString& prefix, std::function<void(bool)> set, const char* onName = nullptr,
                                const char* offName = nullptr) {
  return {{"On", prefix + "On", [set] { set(true); }, onName}, {"Off", prefix + "Off", [set] { set(false); }, offName}};
}

}  // namespace

void TForm1::buildOptionsMenu() {
  qx::Session& s = ctx_.session;
  Options1 = menuBar()->addMenu("Options");
  Options1->setObjectName("Options1");

  {
    struct Value {
      const char* item;
      const char* shown;
      const char* extension;
    };
    // The Original entry passes "asis" instead of a file extension. The menu starts on index 0,
    // Original.
    const Value values[] = {{"Original", "Original", "asis"},
                            {"Bitmap", "Bitmap", ".bmp"},
                            {"jpg file", "jpg file", ".jpg"},
                            {"gif file", "gif file", ".gif"},
                            {"png file", "png file", ".png"}};
    std::vector<OptionChoice> choices;
    for (const Value& v : values) {
      // The lambda keeps its own copy of the extension instead of referring to the loop variable.
      // Capturing the reference s by reference refers to the session object itself, which stays
      // valid after this function returns.
      const std::string ext = v.extension;
      choices.push_back({v.item, QString("[Save as]= ") + v.shown, [&s, ext] {
                           qx::setSaveAsOption(s, ext);
                         }});
    }
    Saveasis1 = addOptionMenu(Options1, "Saveasis1", {}, choices, 0);
  }

  // Toggles the flag and rewrites the caption from the new value on every trigger.
  Name_w_time_stamp = Options1->addAction("[Name with time stamp]= Off");
  Name_w_time_stamp->setObjectName("Name_w_time_stamp");
  connect(Name_w_time_stamp, &QAction::triggered, this, [this, &s] {
    s.naming.nameWithTimeStamp = !s.naming.nameWithTimeStamp;
    Name_w_time_stamp->setText(s.naming.nameWithTimeStamp ? "[Name with time stamp]= On"
                                                           : "[Name with time stamp]= Off");
  });

  AddoriginalnametopfileOff1 = addOptionMenu(
      Options1, "AddoriginalnametopfileOff1", {},
      onOff("[Add original name to qn file]= ",
            [&s](bool on) {
              s.naming.addOriginalName = on;
              // Switching the option off also clears any stored name part.
              if (!on) s.naming.originalNamePart.clear();
            },
            "addoriname", "addorinameOff"),
      1);
  // Index 0 of the On/Off pair is the On action.
  addoriname = AddoriginalnametopfileOff1->actions().at(0);

  // The starting item follows resizeAlign. The submenu is hidden, so the value changes through
  // setResizeDuringAlignment, for example after the F6 dialog. That method checks ResizeOn or
  // ResizeOff directly.
  Resizeduringalignment1 = addOptionMenu(Options1, "Resizeduringalignment1", {},
                                         onOff("[Resize during alignment]= ",
                                               [this](bool on) { setResizeDuringAlignment(on); }, "ResizeOn",
                                               "ResizeOff"),
                                         ctx_.stackOptions.resizeAlign ? 0 : 1);
  Resizeduringalignment1->menuAction()->setVisible(false);
  ResizeOn = Resizeduringalignment1->actions().at(0);
  ResizeOff = Resizeduringalignment1->actions().at(1);

  // Same pattern as the resize option: it is hidden, starts from rotationAlign, and is set through
  // setCorrectRotation.
  CheckrotationwalignmentOff1 = addOptionMenu(Options1, "CheckrotationwalignmentOff1", {},
                                              onOff("[Correct rotation w/ alignment]= ",
                                                    [this](bool on) { setCorrectRotation(on); }, "RotationOn",
                                                    "RotationOff"),
                                              ctx_.stackOptions.rotationAlign ? 0 : 1);
  CheckrotationwalignmentOff1->menuAction()->setVisible(false);
  RotationOn = CheckrotationwalignmentOff1->actions().at(0);
  RotationOff = CheckrotationwalignmentOff1->actions().at(1);

  {
    struct Ratio {
      const char* item;
      const char* shown;
      int ratio;
    };
    // The stored cropRatio is 0 for Manual and otherwise the first number of the ratio, for
    // example 3 for 3:2 and 16 for 16:9.
    const Ratio ratios[] = {{"Manual", "Manual", 0}, {"Fixed 1:1", "1:1", 1}, {"Fixed 3:2", "3:2", 3},
                            {"Fixed 4:3", "4:3", 4}, {"Fixed 16:9", "16:9", 16}};
    std::vector<OptionChoice> choices;
    for (const Ratio& r : ratios) {
      const int ratio = r.ratio;
      choices.push_back({r.item, QString("[Cropping ratio width:height]= ") + r.shown,
                         [&s, ratio] { s.options.cropRatio = ratio; }});
    }
    CroppingratiowidthheightManual1 = addOptionMenu(Options1, "CroppingratiowidthheightManual1", {}, choices, 0);
  }

  // Starts on Off (index 1) and writes only the stack options.
  Exportstepwise = addOptionMenu(Options1, "Exportstepwise", {},
                                 onOff("[Export stacking steps]= ", [this](bool on) { ctx_.stackOptions.exportSteps = on; }),
                                 1);

  Slideshowfeatures1 = Options1->addAction("Slide show features");
  Slideshowfeatures1->setObjectName("Slideshowfeatures1");
  Slideshowfeatures1->setEnabled(false);  // the slide-show window is not part of this program yet

  Options1->addSeparator();
  {
    struct Mode {
      const char* item;
      qx::BackgroundMode mode;
    };
    // The choices have no caption text of their own, so this submenu is titled "Use as stacking
    // background" and starts on Mean.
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
    Useasbackground1 = addOptionMenu(Options1, "Useasbackground1", "Use as stacking background", choices, 0);
  }
  Flipdepthmap1 = Options1->addAction("Flip depth map");
  Flipdepthmap1->setObjectName("Flipdepthmap1");
  connect(Flipdepthmap1, &QAction::triggered, this, &TForm1::Flipdepthmap1Click);
  Setdepthmaptogreyscale1 = Options1->addAction("Export depth map as grey bitmap");
  Setdepthmaptogreyscale1->setObjectName("Setdepthmaptogreyscale1");
  connect(Setdepthmaptogreyscale1, &QAction::triggered, this, &TForm1::Setdepthmaptogreyscale1Click);

  {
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
    // Starts on index 3, the Stereo Photo Maker mode.
    Anaglyphmode = addOptionMenu(Options1, "Anaglyphmode", {}, choices, 3);
  }

  // Sorting starts On (index 0).
  DoSort = addOptionMenu(Options1, "DoSort", {},
                         onOff("[Sort files alphabetically]= ", [&s](bool on) { s.options.sortFiles = on; }), 0);

  {
    std::vector<OptionChoice> choices;
    // Every skip choice clears stackValid, so the next stack is rebuilt with the new step. For
    // example, choosing "4" sets skipCount to 4 and shows "[Stack 1 image / Skip ...]= 4".
    choices.push_back({"Off", "[Skip images during stacking]= Off", [this, &s] {
                         ctx_.stackOptions.skipCount = 0;
                         s.stack.stackValid = false;
                       }});
    for (int n : {1, 2, 4, 9})
      choices.push_back({QString::number(n), QString("[Stack 1 image / Skip ...]= %1").arg(n), [this, &s, n] {
                           ctx_.stackOptions.skipCount = n;
                           s.stack.stackValid = false;
                         }});
    ReduceSizeStack1 = addOptionMenu(Options1, "ReduceSizeStack1", {}, choices, 0);
  }

  Testparameter1 = Options1->addAction("[Set test parameter]");
  Testparameter1->setObjectName("Testparameter1");
  // This item is hidden and has no connection.
  Testparameter1->setVisible(false);

  ShowHideInfoBoxOn1 = Options1->addAction("[InfoBox visible]= Off");
  ShowHideInfoBoxOn1->setObjectName("ShowHideInfoBoxOn1");
  ShowHideInfoBoxOn1->setVisible(false);
  // Toggles the flag, shows or hides the info window only if it exists, and rewrites the caption
  // from the new value.
  connect(ShowHideInfoBoxOn1, &QAction::triggered, this, [this, &s] {
    s.options.infoBoxVisible = !s.options.infoBoxVisible;
    if (ctx_.windows.form20) ctx_.windows.form20->setVisible(s.options.infoBoxVisible);
    ShowHideInfoBoxOn1->setText(s.options.infoBoxVisible ? "[InfoBox visible]= On" : "[InfoBox visible]= Off");
  });
}

// Keeps four things in step with one value: the stack option, the checked radio item, the submenu
// title and the F6 caption. It also clears stackValid. Both the menu choice and the F6 command
// call it.
void TForm1::setResizeDuringAlignment(bool on) {
  ctx_.stackOptions.resizeAlign = on;
  (on ? ResizeOn : ResizeOff)->setChecked(true);
  Resizeduringalignment1->setTitle(on ? "[Resize during alignment]= On" : "[Resize during alignment]= Off");
  Autoadjustxypositions1->setText(on ? "Auto-align positions && resize" : "Auto-align positions (resize= Off)");
  ctx_.session.stack.stackValid = false;
}

// The rotation counterpart of setResizeDuringAlignment: it updates the option, the radio item and
// the title, and clears stackValid.
void TForm1::setCorrectRotation(bool on) {
  ctx_.stackOptions.rotationAlign = on;
  (on ? RotationOn : RotationOff)->setChecked(true);
  CheckrotationwalignmentOff1->setTitle(on ? "[Correct rotation w/ alignment]= On"
                                           : "[Correct rotation w/ alignment]= Off");
  ctx_.session.stack.stackValid = false;
}

}  // namespace qx::ui
