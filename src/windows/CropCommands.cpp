// The image window's crop commands.
#include "windows/CropCommands.h"

#include <filesystem>

#include "app/ImageFiles.h"
#include "app/ScopedJob.h"
#include "imaging/codecs/ImageIO.h"

namespace qx {

std::string freeClipName(const std::string& folder, const std::string& extension,
                         const std::function<bool(const std::string&)>& exists) {
  for (int i = 1;; ++i) {
    const std::string name = (i <= 9 ? "clip-0" : "clip-") + std::to_string(i) + extension;
    if (!exists(folder + name)) return name;
  }
}

namespace {

bool fileExists(const std::string& path) {
  // With the error_code overload an unreadable path counts as absent instead of throwing.
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// The extension the crop is written with: the save-as option, or, while it is "asis", the one
// savePicture would pick for the picture shown.
std::string cropExtension(Session& session) {
  std::string ext;
  {
    std::lock_guard<std::mutex> guard(session.saved.lock);
    ext = session.naming.saveAsExtension;
  }
  return ext == "asis" ? saveExtensionFor(session.loaded.lastLoadedName) : ext;
}

}  // namespace

// Returns false without saving when the copy is empty; otherwise saves under a free clip name,
// loads the saved file as current and, if the list lacks it, inserts it first and unmarked.
bool cropSelection(Session& session, Host& host, const Picture& displayed, const Selection& selection,
                   Picture& clipImage) {
  Picture clip = copySelection(displayed, selection);
  if (clip.empty()) return false;
  const std::string name = freeClipName(session.currentFolder, cropExtension(session), fileExists);
  clipImage = std::move(clip);
  const std::string saved = savePicture(session, clipImage, name);
  loadPicture(session, saved);
  if (session.list.isNewEntry(saved)) session.list.insert(0, {saved, false});
  return true;
}

std::string cropFailuresMessage(const std::vector<std::string>& names) {
  std::string text = "These marked images could not be cropped:";
  for (const std::string& n : names) text += "\n" + n;
  return text;
}

// Returns -1 when nothing is marked or no selection exists; otherwise each marked picture is
// loaded, shown, cut to the same rectangle, saved as "clip_" plus its name, and its entry replaced
// by the saved file, kept marked. The result is the first marked index afterwards, or -1.
int cropAllMarked(Session& session, Host& host, const Selection& selection, Picture& clipImage,
                  const std::function<void()>& show) {
  const int marked = session.list.markedCount();
  if (marked == 0 || !selection.exists()) return -1;
  ScopedJob job(session.job, host, "Cropping", marked);
  // The listed pictures are being replaced, so a stack built from them no longer matches.
  session.stack.stackValid = false;
  const Selection remembered = selection;  // corners as drawn, not reordered
  std::vector<std::string> failed;
  int done = 0;
  for (int i = 0; i < session.list.count(); ++i) {
    // A stop ends the loop; entries already replaced stay replaced.
    if (session.job.stop()) break;
    if (!session.list.marked(i)) continue;
    const std::string name = session.list.name(i);
    try {
      loadPicture(session, name);
      if (show) show();
      Picture clip = copySelection(session.loaded.currentImage, remembered);
      if (clip.empty()) {
        failed.push_back(name + " (the rectangle lies outside the picture)");
      } else {
        clipImage = std::move(clip);
        const std::string saved = savePicture(session, clipImage, "clip_" + name);
        session.list.replace(i, {saved, true});
      }
    } catch (const ImageError& e) {
      // An ImageError for a file that still exists reports the error's own text; a vanished file
      // is reported as missing.
      failed.push_back(fileExists(session.pathOf(name)) ? std::string(e.what()) : name + " (file missing)");
    }
    // done counts marked entries only, so progress runs from 1 to marked.
    host.jobStep(++done, marked);
    host.processEvents();
  }
  int first = -1;
  for (int i = 0; i < session.list.count() && first < 0; ++i)
    if (session.list.marked(i)) first = i;
  if (first >= 0) session.list.select(first);
  job.ready();
  if (!failed.empty()) host.information(cropFailuresMessage(failed));
  return first;
}

}  // namespace qx
