// The main window TForm1: image list, menus with their option captions, the logo, the expert
// panel GBSharp, and the two timers.
#pragma once
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "alignment/QuickTest.h"
#include "app/Host.h"
#include "app/Session.h"
#include "app/ui/ProgramContext.h"
#include "imaging/Picture.h"

class QAction;
class QActionGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QTimer;

namespace qx::ui {

class ExpertPanel;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(ProgramContext& ctx);

  // Controls.
  QGroupBox* GBFiles;
  QListWidget* ListBox1;
  QLabel* ImgLogo;
  ExpertPanel* GBSharp;
  QTimer* Timer1;  // slide show (off until a slide show runs)
  // The 100 ms synopsis timer that keeps the result window in step with the image window is the
  // result window's own (it runs only while synopsis is on).

  // "File".
  QMenu* File1;
  QAction* SelectPictures1;        // "Add image(s)"
  QAction* Clearlist1;             // "Clear list"
  QAction* Stackmultiplesubfolders1;
  QAction* SaveResult1;            // "Save result as "
  QAction* Save3Dmap1;             // "Save depth map as"
  QAction* Print1;                 // "Print result window "
  QAction* ExitProgram1;           // "Exit QUARNEX"
  // "Image list".
  QMenu* Imagelist1;
  QAction* Reverselist1;
  QAction* Markall1;
  QAction* Togglemarks1;
  QAction* Renamemarkedfiles1;
  QAction* RemoveMARKEDfilesfromlist1;
  QAction* Deleteallresfiles1;     // "Delete marked qn-files"
  QAction* Deleteallresfiles2;     // "Delete all qn-files"
  QAction* Deletemarkedoriginals1; // "Delete all marked files (Caution!)"
  QAction* Addimages;              // "Add images"
  QAction* Clearlist2;             // "Clear list "
  QAction* GenerateMPOfile1;
  QAction* GenerateanimatedGIF1;
  QAction* Startslideshow1;
  // "Stack operations".
  QMenu* Stack1;
  QAction* Selectsharpareas1;      // "Simple Focus Stacking" F1
  QAction* Setstackingparameters1; // "Expert Focus Stacking" F2
  QAction* Colourbasedstacking1;   // F3
  QAction* Averagemarkedimages1;   // F4
  QAction* Insertintermediateimages1;  // F5
  QAction* Autoadjustxypositions1; // "Auto-align positions && resize" F6
  QAction* Autoadjustbrightness1;  // F7
  QAction* Setwhitebalance1;       // F8
  QAction* Addorsubtract1;         // F9
  QAction* Setbackground1;         // F10
  QAction* Dividebyfirst1;         // F11
  QAction* MountSideBySide1;
  QAction* SplitSideBySide1;
  QAction* InfoChangeimageparameters1;
  QAction* Generate3Dviews1;       // "Info: Depth maps and 3D views "
  // "Options".
  QMenu* Options1;
  QMenu* Saveasis1;
  QAction* Name_w_time_stamp;
  QMenu* AddoriginalnametopfileOff1;
  QAction* addoriname;             // the "On" item
  QMenu* Resizeduringalignment1;   // hidden
  QAction* ResizeOn;
  QAction* ResizeOff;
  QMenu* CheckrotationwalignmentOff1;  // hidden
  QAction* RotationOn;
  QAction* RotationOff;
  QMenu* CroppingratiowidthheightManual1;
  QMenu* Exportstepwise;
  QAction* Slideshowfeatures1;
  QMenu* Useasbackground1;
  QAction* Flipdepthmap1;
  QAction* Setdepthmaptogreyscale1;
  QMenu* Anaglyphmode;
  QMenu* DoSort;
  QMenu* ReduceSizeStack1;
  QAction* Testparameter1;         // hidden
  QAction* ShowHideInfoBoxOn1;     // hidden
  // "Help".
  QMenu* Help1;
  QAction* Manual1;
  QAction* Shortreference1;
  QAction* Homepage1;
  QAction* Freeware1;

  // Start-up with the command-line files.
  void FormCreate(const QStringList& args);
  void ExitProgram1Click();
  // Hides the tool windows (help, 3D, enhancement, ..., progress, rename, ...).
  void formtotop(QWidget* sender);
  // Hides the expert panel and the other panels, except keepOpen.
  void CloseOtherPanels(QWidget* keepOpen);
  void BnBack1Click();
  void LoadLogoImage();
  void InfoChangeimageparameters1Click();
  void Generate3Dviews1Click();
  // Connects the image and result windows' requests (list entry chosen, grey depth-map export,
  // results available) to this window's commands.
  void connectPictureWindows();
  // Connects the GIF generator's display time to the slide-show timer and lets its Go run as a
  // long command of this window.
  void connectFormatDialogs();

  // Image list.
  void SelectPictures1Click();
  void Clearlist1Click();
  void Reverselist1Click();
  void Markall1Click();
  void Togglemarks1Click();
  void Renamemarkedfiles1Click();
  void RemoveMARKEDfilesfromlist1Click();
  void Deleteallresfiles1Click();
  void Deleteallresfiles2Click();
  void Deletemarkedoriginals1Click();
  void ListBox1Click();
  void ListBox1DblClick();
  void ListBox1KeyUp(int key);
  void afterloading(bool fitToWindow);
  // Rebuilds ListBox1 from the session's list (entries, selection) and the caption.
  void refreshList();
  void listcaption();

  // Saving and printing.
  void SaveResult1Click();
  void Save3Dmap1Click();
  void Print1Click();

  // Stack operations.
  void Stack1Click();
  // The enabling part of Stack1Click; also run whenever the marks change, so the short-cuts
  // of the menu never act on an out-of-date state.
  void updateStackMenu();
  void Setstackingparameters1Click();
  void Selectsharpareas1Click();
  void Autoadjustxypositions1Click();
  void Flipdepthmap1Click();
  void Setdepthmaptogreyscale1Click();

  // GIF, MPO and side-by-side commands (the image window's Edit menu reaches the last two).
  void Generateanimatedgif1Click();
  void GenerateMPOfile1Click();
  void Mount2markedimagessidebyside1Click();
  void SplitallmarkedLRimages1Click();
  // Runs "Do stacking" with the panel's parameters; simple mode asks for the first image after.
  void runStacking(bool showFirstImage);
  void waitForAlignTasks(int timeoutMs);
  // Refreshes the alignment hint when the set of marked files changed since the last test.
  void refreshAlignHint();
  void applyAutomaticAlignChoice(const qx::AutoAlignChoice& choice);
  // The align command without quick test or question ("Do alignment", a 2x stack); selects
  // mode 1x when it completed and returns whether it did.
  bool alignCommand();

  // Options that other windows switch.
  void setResizeDuringAlignment(bool on);
  void setCorrectRotation(bool on);
  bool slideShowRunning() const;

  // Runs one engine command and shows its error, if any, as a message box. The progress window
  // is ended when the command left it open.
  bool runCommand(const std::function<void()>& command);
  // runCommand for an engine command that needs only the session and the host, then the list
  // shown as the command left it.
  void runListCommand(const std::function<void(qx::Session&, qx::Host&)>& command);

  // While a long job lets window messages run, this window takes no commands (a list change in
  // the middle of a stack would pull the entries from under it); the progress window's Stop
  // stays usable. Scopes nest.
  class BusyScope {
   public:
    explicit BusyScope(TForm1& form);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    TForm1& form_;
  };
  bool busy() const { return busyDepth_ > 0; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildFileMenu();
  void buildImageListMenu();
  void buildStackMenu();
  void buildOptionsMenu();
  void buildHelpMenu();
  void placeLogo();
  void placePanels();
  void setResultCommandsEnabled(bool on);
  void saveShownPicture(const QString& title, const qx::Picture& picture);
  void syncSelectionFromWidget();
  void fitAfterLoading();
  QString listFolder() const;
  QStringList openPictureFilter() const;

  ProgramContext& ctx_;
  QPixmap* logo_ = nullptr;
  qx::AlignHint alignHint_;
  int busyDepth_ = 0;
  std::vector<std::pair<QAction*, bool>> actionsBeforeBusy_;
};

}  // namespace qx::ui
