// The main window MainWindow: image list, menus with their option captions, the logo, the expert
// panel expertPanel, and the two timers.
#pragma once
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "alignment/QuickTest.h"
#include "app/Host.h"
#include "app/Session.h"
#include "gui/ProgramContext.h"
#include "imaging/Picture.h"

class QAction;
class QActionGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QTimer;

namespace qx {
struct StackReport;
}

namespace qx::ui {

class ExpertPanel;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(ProgramContext& ctx);

  // Controls.
  QGroupBox* filesBox;
  QListWidget* listWidget;
  QLabel* logoLabel;
  ExpertPanel* expertPanel;
  QTimer* slideShowTimer;  // slide show (off until a slide show runs)
  // The 100 ms synopsis timer that keeps the result window in step with the image window is the
  // result window's own (it runs only while synopsis is on).

  // "File".
  QMenu* fileMenu;
  QAction* addImagesAction;        // "Add image(s)"
  QAction* clearListAction;             // "Clear list"
  QAction* stackSubfoldersAction;
  QAction* saveResultAction;            // "Save result as "
  QAction* saveDepthMapAction;             // "Save depth map as"
  QAction* printAction;                 // "Print result window "
  QAction* exitAction;           // "Exit QUARNEX"
  // "Image list".
  QMenu* imageListMenu;
  QAction* reverseListAction;
  QAction* markAllAction;
  QAction* toggleMarksAction;
  QAction* renameMarkedAction;
  QAction* removeMarkedAction;
  QAction* deleteMarkedResultsAction;     // "Delete marked qn-files"
  QAction* deleteAllResultsAction;     // "Delete all qn-files"
  QAction* deleteMarkedFilesAction; // "Delete all marked files (Caution!)"
  QAction* listAddImagesAction;              // "Add images"
  QAction* listClearAction;             // "Clear list "
  QAction* makeMpoAction;
  QAction* makeGifAction;
  QAction* slideShowAction;
  // "Stack operations".
  QMenu* stackMenu;
  QAction* simpleStackingAction;      // "Simple Focus Stacking" F1
  QAction* expertStackingAction; // "Expert Focus Stacking" F2
  QAction* colourStackingAction;   // F3
  QAction* averageAction;   // F4
  QAction* intermediateImagesAction;  // F5
  QAction* alignAction; // "Auto-align positions && resize" F6
  QAction* brightnessAction;  // F7
  QAction* whiteBalanceAction;       // F8
  QAction* addSubtractAction;         // F9
  QAction* backgroundCorrectionAction;         // F10
  QAction* divideByFirstAction;         // F11
  QAction* mountSideBySideAction;
  QAction* splitSideBySideAction;
  QAction* imageParametersInfoAction;
  QAction* depthMapsInfoAction;       // "Info: Depth maps and 3D views "
  // "Options".
  QMenu* optionsMenu;
  QMenu* saveAsMenu;
  QAction* timeStampAction;
  QMenu* originalNameMenu;
  QAction* originalNameOnAction;             // the "On" item
  QMenu* resizeAlignMenu;   // hidden
  QAction* resizeOnAction;
  QAction* resizeOffAction;
  QMenu* rotationAlignMenu;  // hidden
  QAction* rotationOnAction;
  QAction* rotationOffAction;
  QMenu* cropRatioMenu;
  QMenu* exportStepsMenu;
  QAction* slideShowFeaturesAction;
  QMenu* backgroundMenu;
  QAction* flipDepthMapAction;
  QAction* greyDepthMapAction;
  QMenu* anaglyphMenu;
  QMenu* sortMenu;
  QMenu* reduceSizeMenu;
  QAction* testParameterAction;         // hidden
  QAction* infoBoxAction;     // hidden
  // "Help".
  QMenu* helpMenu;
  QAction* manualAction;
  QAction* shortReferenceAction;
  QAction* homepageAction;
  QAction* freewareAction;

  // Start-up with the command-line files.
  void startUp(const QStringList& args);
  // The height of the main window's frame as start-up placed it (title bar included): the image
  // and result windows stand below it.
  int startFrameHeight() const { return startFrame_.height(); }
  // Once the windows are on the screen: the command-line files that cannot be opened are named
  // (and left out), and the first entry is selected and shown, fitted into the image window; the
  // result window takes the same zoom.
  void openCommandLineFiles();
  void exitProgram();
  // Hides the tool windows (help, 3D, enhancement, ..., progress, rename, ...).
  void hideToolWindows(QWidget* sender);
  // Hides the expert panel and the other panels, except keepOpen.
  void closeOtherPanels(QWidget* keepOpen);
  void backFromPanel();
  void showLogo();
  void showImageParametersInfo();
  void showDepthMapsInfo();
  // Connects the image and result windows' requests (list entry chosen, grey depth-map export,
  // results available) to this window's commands.
  void connectPictureWindows();
  // Connects the expert panel's requests (stack, back, align, the alignment corrections) to this
  // window's commands and options.
  void connectExpertPanel();
  // Connects the GIF generator's display time to the slide-show timer and lets its Go run as a
  // long command of this window.
  void connectFormatDialogs();
  // Lets the rename dialog's Go run as a list command of this window.
  void connectRenameDialog();

  // Image list.
  void addImages();
  // Files or folders dropped on this window, its list or the image window: added as "Add
  // image(s)" adds the files chosen in its dialog; the items that cannot be added are named.
  void addDroppedPaths(const QStringList& paths);
  void clearList();
  void reverseList();
  void markAll();
  void toggleMarks();
  void openRenameDialog();
  void removeMarkedFromList();
  void deleteMarkedResultFiles();
  void deleteAllResultFiles();
  void deleteMarkedFiles();
  void chooseListEntry();
  void toggleListEntryMark();
  void listKeyReleased(int key);
  void finishLoading(bool fitToWindow);
  // Rebuilds listWidget from the session's list (entries, selection) and the caption.
  void refreshList();
  void updateListCaption();

  // Saving and printing.
  void saveResult();
  void saveDepthMap();
  void printResult();

  // Stack operations.
  void stackMenuAboutToShow();
  // The enabling part of stackMenuAboutToShow; also run whenever the marks change, so the short-cuts
  // of the menu never act on an out-of-date state.
  void updateStackMenu();
  void openExpertPanel();
  void openSimpleMode();
  void alignMarkedImagesClicked();
  void flipDepthMap();
  void exportGreyDepthMap();

  // GIF, MPO and side-by-side commands (the image window's Edit menu reaches the last two).
  void openGifDialog();
  void openMpoDialog();
  void mountSideBySide();
  void splitSideBySide();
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
    explicit BusyScope(MainWindow& form);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    MainWindow& form_;
  };
  bool busy() const { return busyDepth_ > 0; }

 Q_SIGNALS:
  // A job began (true) or ended (false): the other windows and dialogs rest their list-changing
  // commands meanwhile.
  void jobRunningChanged(bool running);

 public:
  // A job ended: a close asked for while it ran goes on now (with the usual question).
  void resumeClosing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildMenus();
  void buildFileMenu();
  void buildImageListMenu();
  void buildStackMenu();
  void buildOptionsMenu();
  // The "Options" menu, one sub-menu or item group each, in menu order.
  void addSaveAsMenu();
  void addTimeStampItem();
  void addOriginalNameMenu();
  void addAlignmentMenus();
  void addCropRatioMenu();
  void addExportStepsMenu();
  void addSlideShowItem();
  void addBackgroundMenu();
  void addDepthMapItems();
  void addAnaglyphMenu();
  void addSortMenu();
  void addSkipMenu();
  void addHiddenItems();
  void buildHelpMenu();
  void placeLogo();
  void placePanels();
  void setResultCommandsEnabled(bool on);
  // "Add image(s)" after its dialog, and drops: addFiles, then the windows as after adding.
  void addChosenFiles(const std::vector<std::string>& paths);
  // A list command that may take entries away; the picture windows follow (refreshPictureWindows).
  void runRemovingListCommand(const std::function<void(qx::Session&, qx::Host&)>& command);
  // After entries left the list: an empty list empties both picture windows; a window whose
  // pictures came from entries no longer listed shows the selected entry (image window) or
  // nothing (result window).
  void refreshPictureWindows();
  // Before and after "Do stacking": the result window follows the image window's zoom (simple
  // mode fits the picture first); afterwards it shows the result, or, after an error, the last
  // result again (or nothing).
  void prepareWindowsForStack(bool simpleMode);
  void finishWindowsAfterStack(const qx::StackReport& report, bool simpleMode, const QStringList& resultFilesBefore);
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
  bool closeAfterJob_ = false;
  int keyPressedOnList_ = 0;  // the key last pressed while the list had the focus
  QRect startFrame_;
  std::vector<std::string> commandLineArgs_;
};

}  // namespace qx::ui
