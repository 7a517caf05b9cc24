// The shared state of one running program: folder, image list, options, the working pictures and
// the records of the last stack. Commands take a Session& and a Host&.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "app/ImageList.h"
#include "app/JobControl.h"
#include "imaging/Picture.h"
#include "imaging/pixel/BackgroundStats.h"
#include "imaging/codecs/ImageIO.h"

namespace qx {

// The operation whose result is on show (CurrentOperation). The numbers are the operation codes
// the program has always used for them.
enum class Operation : int {
  None = 0,
  FocusStacking = 1,
  ColourStacking = 2,
  BackgroundCorrection = 5,
  Averaging = 8,
  AddSubtract = 9,
  WhiteBalance = 10,
};

// How result files are named and written (Options menu and File menu state).
struct NamingState {
  std::string saveAsExtension = "asis";  // "asis", ".bmp", ".jpg", ".gif", ".png"
  bool saveAsOriginal = true;            // the option "[Save as]= Original" is chosen
  std::string resultPrefix = "qn";
  std::string originalNamePart;          // "_" + first marked name without extension, or empty
  bool addOriginalName = false;          // menu item originalNameOnAction
  bool nameWithTimeStamp = false;
  bool saveDepthMap = false;             // saveDepthMapBox
  int subfolderNumber = 0;               // > 0 while a subfolder-stacking run is in progress
  std::string lastSaveFolder;
};

// The records of the last stack; they live until the next stack and are reused while
// stackValid holds.
struct StackRecords {
  Picture runningResult;
  Picture scoreRecord;
  Picture topPixelImage;
  Picture topPixelRecord;
  Picture resultImage;      // the stacked picture
  Picture depthRecord;      // blue = score, red = depth value (127 = not established), green unused
  Picture depthMapImage;    // colour-coded depth map
  Picture backgroundImage;
  Picture darkestImage;
  Picture brightestImage;
  Picture overlayImage;
  BackgroundSums meanAccumulator;  // MeanAccumulator: 16-bit sums while the layers are loaded
  Picture meanImage;               // the mean picture FinishMean makes of them

  bool stackValid = false;
  bool backgroundValid = false;
  bool resultExists = false;
  bool depthMapExists = false;
  int stackImageCount = 0;  // n of the last stack
  int skipCountdown = 0;    // layers still to skip (SkipCount)

  // The records are made of the marked entries in their order, so they go when those change. The
  // background statistics (sums, darkest, brightest) do not depend on the order and stay when
  // only the order changed.
  void marksChanged(ImageList::MarksChange change) {
    stackValid = false;
    if (change == ImageList::MarksChange::Set) backgroundValid = false;
  }
};

enum class AnaglyphMode { FullColour, HalfColour, Dubois, StereoPhotoMaker };

// Values of the Options menu that are not stacking parameters (those, with skip count,
// background mode, alignment mode and its corrections and export steps, are StackParameters of
// the stacking engine).
struct Options {
  bool sortFiles = true;                 // "[Sort files alphabetically]= On"
  int cropRatio = 0;                     // 0 manual, 1, 3, 4, 16
  AnaglyphMode anaglyphMode = AnaglyphMode::StereoPhotoMaker;
  bool flipDepthMap = false;
  bool greyDepthMap = false;             // "Export depth map as grey bitmap"
  bool subfolderMode = false;            // a subfolder-stacking run is in progress
  bool infoBoxVisible = false;
};

// Locale facts taken at start-up.
struct LocaleState {
  bool decimalComma = false;  // the user's decimal separator is not "."
  char helpLanguage = 'e';    // 'e' with ".", 'd' otherwise
};

// Where the program keeps its own files. The GUI passes the per-user config/data folders;
// quarnex-cli and the tests pass their own.
struct AppPaths {
  std::string settingsFile;   // quarnex.ini
  std::string crashLogFile;   // quarnex_crashlog.txt
  std::string localSettingsFile;  // quarnex_site.ini: optional key=value settings of this user
  std::string programPath;    // CurrentFolder when there is neither a command line nor a settings file
};

// The picture last loaded by loadPicture and what is known about it.
struct LoadedImage {
  Picture currentImage;           // CurrentImage
  std::string lastLoadedName;     // LastLoadedName: file-name part of the last file loaded
  std::uint16_t width = 0;        // size of the last loaded image
  std::uint16_t height = 0;
  bool gif = false;               // the last file given to the decoder was a ".gif"
};

// State savePicture shares between callers that may run at once (the two align chains): the
// save-as extension (decided on the first save when it is "asis"), the current folder it reads
// and LastSavedName. savePicture holds `lock` while it reads or writes them.
struct SaveState {
  std::mutex lock;
  std::string lastSavedName;     // LastSavedName
};

// Image and result window zoom (percent) and their coupling.
struct ViewState {
  int imageZoom = 100;    // ImageZoom
  int resultZoom = 100;   // ResultZoom
  bool synopsis = false;  // the result window follows the image window
};

// One running program's shared state. Created by the GUI (or the CLI, or a test) and handed to
// every command together with a Host. It is neither copied nor moved (its locks and atomics are
// not), which lets the list hold on to it.
struct Session {
  std::string currentFolder;     // CurrentFolder, with a trailing '/'
  // The image list. Any change of its marked entries, whichever path makes it (keys,
  // mouse, menu, a command), drops the stack records made of the old ones.
  ImageList list{[this](ImageList::MarksChange change) { stack.marksChanged(change); }};
  Options options;
  NamingState naming;
  LoadedImage loaded;
  SaveState saved;
  Operation currentOperation = Operation::None;
  StackRecords stack;
  JobControl job;
  AlignDiagnostics alignDiag;
  AppPaths paths;
  DecodeLimits decodeLimits;
  LocaleState locale;
  ViewState view;
  int slideShowPosition = 0;
  int slideShowDirection = 1;

  int markedCount() const { return list.markedCount(); }
  // CurrentFolder + name: the full path of a list entry's file.
  std::string pathOf(const std::string& name) const { return currentFolder + name; }
  // LastSavedName, read under savePicture's lock.
  std::string lastSavedName() {
    std::lock_guard<std::mutex> guard(saved.lock);
    return saved.lastSavedName;
  }
};

}  // namespace qx
