// Names of stacking results and depth maps, the time-stamp code, and saving and listing them.
#pragma once
#include <string>

#include "app/Clock.h"
#include "app/Host.h"
#include "app/Session.h"

namespace qx {

// What the result names record about a stack. The stacking engine fills it from its parameters.
struct ResultNameParts {
  int alignTimes = 0;               // 0 off, 1 for "1x", 2 for "2x"
  int mixInPercent = 0;             // MixInPercent
  int backgroundMode = 2;           // 0 darkest, 1 brightest, 2 mean, 3 (dark+bright)/2, 4 last, 5 colour
  int skipCount = 0;                // SkipCount
  int preferValue = 0;              // readPreferValue
  int patchValue = 0;               // readPatchValue
  std::string minScoreText = "15";  // minScore as typed; used when its value is above 0
  int minScore = 15;
  std::string depthSmoothText = "3";  // smoothing as typed; used when its value is above 0
  int depthSmooth = 3;
  int contrastRadius = 3;           // ContrastRadius
  bool saveDepthMap = false;        // saveDepthMapBox
};

// The parameter suffix in file-name order, ending with the extension:
// "_rad3_sm3_sup15" + ... + ".jpg".
std::string resultSuffix(const ResultNameParts& parts, const std::string& saveAsExtension);
// [two-digit subfolder number while a subfolder run is in progress] + ResultPrefix + OriginalNamePart.
std::string resultStem(const NamingState& naming);

struct ResultNames {
  std::string result;    // stem + "stk" + suffix
  std::string depthMap;  // stem + "map" + suffix
};
// Pure: both names; `timeStamp` (empty when time-stamp naming is off) goes in front of both.
ResultNames resultNames(const ResultNameParts& parts, const NamingState& naming, const std::string& timeStamp);

// `TimeStampCode` of a given local time: day, hour, minute, second and
// (milliseconds x 61) / 999, each as one character of 0-9, A-Z, a-z.
std::string TimeStampCode(const LocalTime& time);
// The code of now, after letting pending window messages run.
std::string TimeStampCode(Host& host);

// OriginalNamePart for a stack that starts now: "_" + the first marked name without its
// extension when "Add original name" is ticked or `subfoldersSelected`; else empty.
std::string originalNamePartFor(const Session& session, bool subfoldersSelected);

// After a stack: derives the names (taking one time-stamp code when that naming is on), saves
// ResultImage (and, with parts.saveDepthMap, DepthMapImage) with savePicture into CurrentFolder,
// inserts the new entries unmarked at positions 0 and 1 when isNewEntry, and shows the result with
// the caption "QUARNEX: R e s u l t  " + its name. With `livePreview` only the names are built.
// A subfolder run sets CurrentFolder to the parent folder before calling this.
ResultNames saveStackResults(Session& session, Host& host, const ResultNameParts& parts, bool livePreview = false);

}  // namespace qx
