/*
 * Builds the MPO generator's state from the list and carries out its Go. findMpoPair takes the
 * first two marked entries when both end in ".jpg" and proposes a name through defaultMpoName.
 * generateMpo resolves the pair and the edited name against the session and refuses any name that
 * outputNameProblem rejects. It then passes both paths to writeMpoFile, and every failing path
 * reports kMpoFailedText through the host and returns false.
 */
#include "formats/MpoGenerator.h"

#include "app/FileNames.h"
#include "app/Host.h"
#include "app/Session.h"
#include "formats/OutputName.h"
#include "imaging/codecs/ImageIO.h"
#include "imaging/codecs/Mpo.h"

namespace qx {

namespace {
// Only the last four characters are lowered and compared, so "A.JPG" passes while "b.jpeg" and a
// bare "jpg" do not.
bool endsWithJpg(const std::string& name) {
  return name.size() >= 4 && toLowerAscii(name.substr(name.size() - 4)) == ".jpg";
}
}  // namespace

std::string defaultMpoName(const std::string& first, const std::string& second) {
  // A first name shorter than 4 characters gives an empty stem, so the result then starts with
  // "_X_".
  const std::string stem = first.size() >= 4 ? first.substr(0, first.size() - 4) : std::string();
  // For "IMG_1234.jpg" (size 12) this is substr(3, 5), which is "_1234". A second name of 8
  // characters or fewer is used whole, extension included.
  const std::string part = second.size() > 8 ? second.substr(second.size() - 9, 5) : second;
  return stem + "_X_" + part + ".mpo";
}

MpoPair findMpoPair(const ImageList& list) {
  MpoPair pair;
  const std::vector<int> marked = list.markedIndices();
  // Only the first two marked indices are tried; if either is not a jpg, later marked entries are
  // not considered.
  if (marked.size() >= 2) {
    const std::string a = list.name(marked[0]);
    const std::string b = list.name(marked[1]);
    if (endsWithJpg(a) && endsWithJpg(b)) {
      pair.found = true;
      pair.first = a;
      pair.second = b;
      pair.mpoName = defaultMpoName(a, b);
      return pair;
    }
  }
  // found stays false and second stays empty, so generateMpo refuses this pair.
  pair.first = kMpoPairNotFoundText;
  pair.mpoName = kMpoNamePlaceholder;
  return pair;
}

bool generateMpo(Session& session, Host& host, const MpoPair& pair, const std::string& mpoName) {
  if (!pair.found) return false;
  // The names are resolved to paths before the check, so sameFile compares the output against the
  // files actually read.
  const std::string first = session.pathOf(pair.first), second = session.pathOf(pair.second);
  if (const std::string problem = outputNameProblem("MPO name", mpoName, session.currentFolder, {first, second});
      !problem.empty()) {
    host.information(std::string(kMpoFailedText) + "\n" + problem);
    return false;
  }
  try {
    // A false return from writeMpoFile and an ImageError both end in the failure message; only the
    // exception adds a reason line.
    if (writeMpoFile(first, second, session.pathOf(mpoName))) return true;
    host.information(kMpoFailedText);
  } catch (const ImageError& e) {
    host.information(std::string(kMpoFailedText) + "\n" + e.what());
  }
  return false;
}

}  // namespace qx
