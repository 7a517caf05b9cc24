// Names of stacking results and depth maps, the time-stamp code, and saving and listing them.
#pragma once
#include <string>

#include "app/Clock.h"
#include "app/Host.h"
#include "app/Session.h"

namespace qx {

// What the result names record about a stack. The stacking engine words its parameters.
struct ResultNameParts {
  std::string parameters;     // "_rad3_sm3_sup15" ..., placed between "stk"/"map" and the extension
  bool saveDepthMap = false;  // saveDepthMapBox
};

// [two-digit subfolder number while a subfolder run is in progress] + ResultPrefix + OriginalNamePart.
std::string resultStem(const NamingState& naming);

struct ResultNames {
  std::string result;    // stem + "stk" + parameters + extension
  std::string depthMap;  // stem + "map" + parameters + extension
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

// Empty when `prefix` can stand in a file name of the pictures' folder; otherwise why not (a "/"
// or ".." would write, or seem to write, somewhere else).
std::string resultPrefixProblem(const std::string& prefix);
// Throws ImageError unless the result (and depth map) may be written under these names: the
// prefix is a plain name part, and neither name is that of a picture being stacked (a marked
// entry), which the result would silently replace.
void checkResultNames(const Session& session, const ResultNames& names, bool depthMap);

// After a stack: derives the names (taking one time-stamp code when that naming is on), saves
// ResultImage (and, with parts.saveDepthMap, DepthMapImage) with savePicture into CurrentFolder
// (both files appear together or not at all; checkResultNames first), inserts the new entries
// unmarked at positions 0 and 1 when isNewEntry, and shows the result with the caption
// "QUARNEX: R e s u l t  " + its name. Returns the names as written. Under "Original" the
// format is the first marked picture's. With `livePreview` only the names are built.
// A subfolder run sets CurrentFolder to the parent folder before calling this.
ResultNames saveStackResults(Session& session, Host& host, const ResultNameParts& parts, bool livePreview = false);

}  // namespace qx
