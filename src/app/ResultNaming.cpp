#include "app/ResultNaming.h"

#include "app/FileNames.h"
#include "app/ImageFiles.h"

namespace qx {

std::string resultSuffix(const ResultNameParts& p, const std::string& saveAsExtension) {
  // Each rule puts its piece in front, so the rules run from the extension backwards.
  std::string s = saveAsExtension;
  auto front = [&s](const std::string& piece) { s = piece + s; };
  if (p.alignTimes == 2) front("_al2");
  else if (p.alignTimes == 1) front("_al1");
  if (p.mixInPercent != 0) front("_pam" + std::to_string(p.mixInPercent));
  switch (p.backgroundMode) {
    case 5: front("_bgcol"); break;
    case 4: front("_bglast"); break;
    case 3: front("_bgmix"); break;
    case 1: front("_bgbrit"); break;
    case 0: front("_bgdark"); break;
    default: break;
  }
  if (p.skipCount != 0) front("_skip" + std::to_string(p.skipCount));
  if (p.preferValue < 0) front("_Lo" + std::to_string(-p.preferValue));
  else if (p.preferValue > 0) front("_Hi" + std::to_string(p.preferValue));
  if (p.patchValue != 0) front("_pa" + std::to_string(p.patchValue));
  if (p.minScore > 0) front("_sup" + p.minScoreText);
  if (p.depthSmooth > 0) front("_sm" + p.depthSmoothText);
  front("_rad" + std::to_string(p.contrastRadius));
  return s;
}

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
  const std::string suffix = resultSuffix(parts, naming.saveAsExtension);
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
  if (session.list.isNewEntry("[_] " + result)) {
    session.list.insert(0, "[_] " + result);
    host.listChanged();
  }
  host.showResult(session.stack.resultImage, "QUARNEX: R e s u l t  " + result);
  if (parts.saveDepthMap) {
    const std::string map = savePicture(session, session.stack.depthMapImage, names.depthMap);
    if (session.list.isNewEntry("[_] " + map)) {
      session.list.insert(1, "[_] " + map);
      host.listChanged();
    }
  }
  return names;
}

}  // namespace qx
