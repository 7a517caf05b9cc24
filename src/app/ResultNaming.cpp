#include "app/ResultNaming.h"

#include "app/FileNames.h"
#include "app/ImageFiles.h"

namespace qx {

std::string resultStem(const NamingState& naming) {
  std::string stem;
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
char codeChar(int v) {
  if (v < 10) return static_cast<char>('0' + v);
  if (v < 36) return static_cast<char>('A' + v - 10);
  return static_cast<char>('a' + v - 36);
}
}  // namespace

std::string TimeStampCode(const LocalTime& t) {
  return {codeChar(t.day), codeChar(t.hour), codeChar(t.minute), codeChar(t.second),
          codeChar(t.millisecond * 61 / 999)};
}

std::string TimeStampCode(Host& host) {
  host.processEvents();
  return TimeStampCode(localNow());
}

std::string originalNamePartFor(const Session& session, bool subfoldersSelected) {
  if (!session.naming.addOriginalName && !subfoldersSelected) return {};
  const std::vector<std::string> marked = session.list.markedNames();
  if (marked.empty()) return {};
  std::string part = "_";
  part += withoutExtension(marked.front());
  return part;
}

ResultNames saveStackResults(Session& session, Host& host, const ResultNameParts& parts, bool livePreview) {
  NamingState& naming = session.naming;
  if (naming.saveAsOriginal && naming.saveAsExtension == "asis") naming.saveAsExtension = ".bmp";
  const std::string stamp = naming.nameWithTimeStamp ? TimeStampCode(host) : std::string();
  const ResultNames names = resultNames(parts, naming, stamp);
  if (livePreview) return names;

  const std::string result = savePicture(session, session.stack.resultImage, names.result);
  if (session.list.isNewEntry(result)) {
    session.list.insert(0, {result, false});
    host.listChanged();
  }
  host.showResult(session.stack.resultImage, "QUARNEX: R e s u l t  " + result);
  if (parts.saveDepthMap) {
    const std::string map = savePicture(session, session.stack.depthMapImage, names.depthMap);
    if (session.list.isNewEntry(map)) {
      session.list.insert(1, {map, false});
      host.listChanged();
    }
  }
  return names;
}

}  // namespace qx
