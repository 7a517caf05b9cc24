#include "retouch/FinishEdit.h"

#include "app/FileNames.h"
#include "app/ImageFiles.h"
#include "retouch/EditNames.h"

namespace qx {

namespace {

// The save format an overwrite keeps: the one the name's extension says.
std::string overwriteExtension(const std::string& name) {
  const std::string lower = toLowerAscii(name);
  for (const char* ext : {".jpg", ".png", ".gif"})
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ext) == 0) return ext;
  return ".bmp";
}

void listAtTopIfNew(Session& session, Host& host, const std::string& name) {
  if (!session.list.isNewEntry(name)) return;
  session.list.insert(0, {name, false});
  host.listChanged();
}

bool isMarkedEntry(const Session& session, const std::string& name) {
  for (const ListEntry& e : session.list.entries())
    if (e.marked && e.fileName() == name) return true;
  return false;
}

// Saves the clone-to-result work: the result window's picture becomes ResultImage and is written
// as "sharpclone" + i, with the depth map as "mapclone" + i when depth maps are saved.
void saveCloneResult(Session& session, Host& host, const EditedPictures& pictures, FinishOutcome& out) {
  const std::string& prefix = session.naming.resultPrefix;
  const std::string ext = effectiveSaveExtension(session.naming, prefix + "sharpclone.bmp");
  const int i = freeCloneNumber(session.currentFolder, prefix, ext, fileExists);
  if (session.naming.saveDepthMap) {
    const std::string written = savePicture(session, session.stack.depthMapImage, prefix + "mapclone" + std::to_string(i));
    listAtTopIfNew(session, host, written);
  }
  if (pictures.resultWindow) session.stack.resultImage = *pictures.resultWindow;
  out.savedName = savePicture(session, session.stack.resultImage, prefix + "sharpclone" + std::to_string(i) + ".bmp");
  out.resultCaption = "QUARNEX Image: " + out.savedName;
  listAtTopIfNew(session, host, out.savedName);
}

}  // namespace

FinishOutcome finishEdit(Session& session, Host& host, RetouchState& state, const EditedPictures& pictures,
                         FinishMode mode) {
  FinishOutcome out;
  if (mode != FinishMode::Discard && state.modified) {
    const bool cloneToResult = state.tool == MouseTool::CloneToResult;
    if (cloneToResult) {
      // Clone to result writes the result and the depth map only; the layer it copied from is
      // never written, so it takes no name of its own.
      saveCloneResult(session, host, pictures, out);
    } else {
      std::string name;
      if (mode == FinishMode::SaveWithNewName) {
        const std::string ext = effectiveSaveExtension(session.naming, session.naming.resultPrefix + "enh.bmp");
        name = freeRetouchName(session.currentFolder, session.naming.resultPrefix, ext, fileExists);
        session.loaded.lastLoadedName = name;
      } else {
        name = session.loaded.lastLoadedName;
        if (name.empty()) {
          // Nothing was loaded, so there is no file to overwrite: keep the edit for a new name.
          out.cancelled = true;
          return out;
        }
        setSaveAsOption(session, overwriteExtension(name));
        if (!isDerivedName(name, session.naming.resultPrefix) &&
            host.confirm("Overwrite " + name + "?", Buttons::YesCancel) != Answer::Yes) {
          out.cancelled = true;
          return out;
        }
      }
      if (!pictures.imageWindow) return out;
      SaveTarget target;
      target.sameFile = mode == FinishMode::Overwrite;
      out.savedName = savePicture(session, *pictures.imageWindow, name, target);
      if (mode == FinishMode::Overwrite && isMarkedEntry(session, out.savedName)) {
        // A picture of the stack changed: its contrast scores and the background are stale.
        session.stack.stackValid = false;
        session.stack.backgroundValid = false;
      }
      listAtTopIfNew(session, host, out.savedName);
      out.imageCaption = "QUARNEX Image: " + out.savedName;
    }
  }
  state.modified = false;
  if (state.tool != MouseTool::Rectangle) {
    state.tool = MouseTool::Rectangle;
    out.rectangleChosen = true;
  }
  const Operation op = session.currentOperation;
  out.reopenOperationPanel =
      op == Operation::WhiteBalance || op == Operation::BackgroundCorrection || op == Operation::ColourStacking;
  return out;
}

}  // namespace qx
