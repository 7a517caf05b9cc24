/*
 * Builds the file names of a stack's result and depth map and writes both files. resultStem and
 * resultNames join the subfolder number, prefix, original-name part, parameters and extension, and
 * TimeStampCode puts an optional short time code in front. checkResultNames refuses names that
 * would leave the pictures' folder or replace a marked picture. saveStackResults runs these steps
 * in order, writes both files through one AtomicFileSet, then lists and shows what was written.
 */
#include "app/ResultNaming.h"

#include "app/FileNames.h"
#include "app/ImageFiles.h"
#include "imaging/codecs/AtomicFile.h"
#include "imaging/codecs/ImageIO.h"

namespace qx {

std::string resultStem(const NamingState& naming) {
  std::string stem;
  // The number is padded to two digits: 3 gives "03", 12 gives "12", and 0 adds nothing. With
  // prefix "qn", original part "_IMG1" and number 3 the stem is "03qn_IMG1".
  if (naming.subfolderNumber > 0) {
    if (naming.subfolderNumber < 10) stem += '0';
    stem += std::to_string(naming.subfolderNumber);
  }
  stem += naming.resultPrefix;
  stem += naming.originalNamePart;
  return stem;
}

ResultNames resultNames(const ResultNameParts& parts, const NamingState& naming, const std::string& timeStamp) {
  const std::string stem = resultStem(naming);
  const std::string suffix = parts.parameters + naming.saveAsExtension;
  return {timeStamp + stem + "stk" + suffix, timeStamp + stem + "map" + suffix};
}

namespace {
// Maps 0..61 onto one character: 0-9 first, then A-Z for 10..35, then a-z for 36..61.
char codeChar(int v) {
  if (v < 10) return static_cast<char>('0' + v);
  if (v < 36) return static_cast<char>('A' + v - 10);
  return static_cast<char>('a' + v - 36);
}
}  // namespace

std::string TimeStampCode(const LocalTime& t) {
  // The milliseconds are scaled to 0..61: 500 -> 30500 / 999 = 30 -> 'U', and 999 -> 61 -> 'z'. A
  // minute of 59 gives 'x'.
  return {codeChar(t.day), codeChar(t.hour), codeChar(t.minute), codeChar(t.second),
          codeChar(t.millisecond * 61 / 999)};
}

std::string TimeStampCode(Host& host) {
  // Pending window messages run first, so the clock is read after them.
  host.processEvents();
  return TimeStampCode(localNow());
}

std::string originalNamePartFor(const Session& session, bool subfoldersSelected) {
  // The first marked name gives the part: "IMG_0001.jpg" -> "_IMG_0001". The result is empty when
  // neither condition holds or when nothing is marked.
  if (!session.naming.addOriginalName && !subfoldersSelected) return {};
  const std::vector<std::string> marked = session.list.markedNames();
  if (marked.empty()) return {};
  std::string part = "_";
  part += withoutExtension(marked.front());
  return part;
}

std::string resultPrefixProblem(const std::string& prefix) {
  // An empty return means the prefix may be used.
  if (prefix.find('/') == std::string::npos && prefix.find("..") == std::string::npos) return {};
  return "the result prefix \"" + prefix + "\" must be part of a file name (no \"/\" and no \"..\"): results are "
         "written into the pictures' own folder";
}

void checkResultNames(const Session& session, const ResultNames& names, bool depthMap) {
  if (std::string problem = resultPrefixProblem(session.naming.resultPrefix); !problem.empty())
    throw ImageError(session.currentFolder + names.result, problem);
  // The null slot stands for "no depth map" and is skipped. Names are compared exactly with each
  // marked name.
  for (const std::string& input : session.list.markedNames())
    for (const std::string* name : {&names.result, depthMap ? &names.depthMap : nullptr})
      if (name && *name == input)
        throw ImageError(session.currentFolder + input,
                         "this picture is being stacked and has the result's name; the result is not written over "
                         "it (rename the picture or leave it out)");
}

ResultNames saveStackResults(Session& session, Host& host, const ResultNameParts& parts, bool livePreview) {
  NamingState& naming = session.naming;
  // The save format is settled before the names are built, because the extension is part of both
  // names.
  settleOriginalSaveFormat(session);
  // One code serves both names, so the result and the depth map share the same stamp.
  const std::string stamp = naming.nameWithTimeStamp ? TimeStampCode(host) : std::string();
  const ResultNames names = resultNames(parts, naming, stamp);
  // A live preview needs only the names: no checks, no files and no list change.
  if (livePreview) return names;
  checkResultNames(session, names, parts.saveDepthMap);

  // The result and its depth map appear together or not at all: a full disk while writing the
  // second must not leave the first beside an older depth map.
  AtomicFileSet files;
  ResultNames written;
  written.result = savePicture(session, session.stack.resultImage, names.result, {&files, true});
  if (parts.saveDepthMap)
    written.depthMap = savePicture(session, session.stack.depthMapImage, names.depthMap, {&files, true});
  try {
    files.commit();
  } catch (const std::exception& e) {
    // A failed commit is reported as an ImageError for the result's path.
    throw ImageError(session.currentFolder + written.result, e.what());
  }
  // The result goes to position 0 and the depth map to position 1, each only when not already
  // listed and both unmarked. The result is shown between the two insertions.
  if (session.list.isNewEntry(written.result)) {
    session.list.insert(0, {written.result, false});
    host.listChanged();
  }
  host.showResult(session.stack.resultImage, "QUARNEX: R e s u l t  " + written.result);
  if (parts.saveDepthMap && session.list.isNewEntry(written.depthMap)) {
    session.list.insert(1, {written.depthMap, false});
    host.listChanged();
  }
  return written;
}

}  // namespace qx
