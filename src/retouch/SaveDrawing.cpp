/*
 * Saves pictures the drawing tools changed: either the shown picture under the next free name, or
 * every marked list entry in turn. forEachMarked is the shared loop for each marked entry. It
 * loads the entry into CurrentImage, shows it, runs the draw step and saves the result. It then
 * replaces the entry with the saved name, still marked, and reports the failures together once.
 * drawMarkedIntoLargerFrame wraps that loop in a progress job and checks the frame size before
 * anything is touched.
 */
#include "retouch/SaveDrawing.h"

#include "app/FileNames.h"
#include "app/ImageFiles.h"
#include "app/JobControl.h"
#include "imaging/codecs/ImageIO.h"
#include "retouch/EditNames.h"

namespace qx {

namespace {

// Only a name not yet listed is inserted, unmarked, at the top; the host hears of a list change
// only then.
void listAtTopIfNew(Session& session, Host& host, const std::string& name) {
  if (!session.list.isNewEntry(name)) return;
  session.list.insert(0, {name, false});
  host.listChanged();
}

// Selects the first marked entry and returns its index, or -1 when nothing is marked.
int selectFirstMarked(Session& session) {
  for (int i = 0; i < session.list.count(); ++i)
    if (session.list.marked(i)) {
      session.list.select(i);
      return i;
    }
  return -1;
}

// Loads, changes and saves every marked entry; `saveAs` gives the name to save an entry under.
void forEachMarked(Session& session, Host& host, DrawingOutcome& out,
                   const std::function<std::string(const std::string&)>& saveAs, const DrawStep& draw) {
  for (int i = 0; i < session.list.count(); ++i) {
    // The stop request is checked before each entry, so the entries already saved keep their new
    // names when a job is stopped.
    if (session.job.stop()) break;
    if (!session.list.marked(i)) continue;
    const std::string name = session.list.name(i);
    try {
      loadPicture(session, name);
      host.showImage(session.loaded.currentImage, "QUARNEX Image: " + name);
      draw(session.loaded.currentImage);
      const std::string saved = savePicture(session, session.loaded.currentImage, saveAs(name));
      // The saved name replaces the old entry in place and stays marked, so the list count and the
      // later indices do not shift.
      session.list.replace(i, {saved, true});
      out.saved.push_back(saved);
    } catch (const ImageError& e) {
      // When the file is still there the error's own text is reported; when it has gone, the name
      // with " (file missing)" is reported.
      out.failed.push_back(fileExists(session.pathOf(name)) ? std::string(e.what()) : name + " (file missing)");
    }
    // Reached for every marked entry, whether it failed or not; unmarked entries skip it.
    host.processEvents();
  }
  // Called once after the loop, even after a stop, because entries may have been renamed.
  host.listChanged();
  out.firstMarked = selectFirstMarked(session);
  if (!out.failed.empty()) host.information(drawingFailuresMessage(out.failed));
}

}  // namespace

std::string drawingFailuresMessage(const std::vector<std::string>& failed) {
  std::string text = "These images were left as they are:";
  for (const std::string& f : failed) text += "\n" + f;
  return text;
}

DrawingOutcome saveDrawnPicture(Session& session, Host& host, const Picture& imageWindow, DrawingTool tool) {
  DrawingOutcome out;
  // The extension comes from a fixed "qnenh.bmp" name, so with "asis" every drawing gets the
  // extension saveExtensionFor gives that name.
  const std::string ext = effectiveSaveExtension(session.naming, "qnenh.bmp");
  // The clipboard uses the retouch series with "qn" (qnenh-08, then qnenh-9); text and scale bar
  // use the drawing series (qnenh-09, then qnenh-10).
  const std::string name = tool == DrawingTool::Clipboard ? freeRetouchName(session.currentFolder, "qn", ext, fileExists)
                                                          : freeDrawingName(session.currentFolder, ext, fileExists);
  const std::string saved = savePicture(session, imageWindow, name);
  out.saved.push_back(saved);
  listAtTopIfNew(session, host, saved);
  out.imageCaption = "QUARNEX Image: " + saved;
  // Only the clipboard's save makes the saved picture the current image.
  if (tool == DrawingTool::Clipboard) session.loaded.currentImage = imageWindow;
  return out;
}

DrawingOutcome drawOnAllMarked(Session& session, Host& host, DrawingTool tool, const DrawStep& draw) {
  DrawingOutcome out;
  const std::string marker = tool == DrawingTool::Clipboard ? "enh#" : "enh";
  forEachMarked(session, host, out, [&](const std::string& name) {
    // The extension is worked out from each entry's own name, so with "asis" the entries may end
    // up with different formats.
    return markedCopyName(name, marker, effectiveSaveExtension(session.naming, name));
  }, draw);
  return out;
}

std::string frameTooSmallMessage(int newWidth, int newHeight, int width, int height) {
  return "The new size " + std::to_string(newWidth) + " x " + std::to_string(newHeight) +
         " is smaller than the image (" + std::to_string(width) + " x " + std::to_string(height) +
         "); nothing was drawn.";
}

bool drawMarkedIntoLargerFrame(Session& session, Host& host, const Picture& shown, int newWidth, int newHeight,
                               Bgr colour, DrawingOutcome* outcome) {
  // The size is checked before any job starts or state changes, so a refusal leaves everything as
  // it was.
  if (!frameHolds(shown.width(), shown.height(), newWidth, newHeight)) {
    host.information(frameTooSmallMessage(newWidth, newHeight, shown.width(), shown.height()));
    return false;
  }
  const int marked = session.list.markedCount();
  session.job.label = "Frame";
  session.job.total = static_cast<std::uint16_t>(marked);
  startJob(session.job, host, "Frame", marked);
  // Cleared before the loop, so the stack is marked stale even when every entry then fails.
  session.stack.stackValid = false;
  // One offset for all, from the picture on show: a series keeps its registration in the frame.
  const FrameOffset offset = frameOffset(shown.width(), shown.height(), newWidth, newHeight);
  DrawingOutcome out;
  int done = 0;
  // Every entry is saved as "qn" + its whole name, with no check for an existing prefix; "qnx.bmp"
  // becomes "qnqnx.bmp".
  forEachMarked(session, host, out, [](const std::string& name) { return "qn" + name; }, [&](Picture& p) {
    p = drawIntoFrame(p, newWidth, newHeight, colour, offset);
    // The counter advances only for entries that loaded, because the draw step runs after loading.
    host.jobStep(++done, marked);
  });
  readyJob(session.job, host);
  // The outcome is only moved out when the caller asked for it.
  if (outcome) *outcome = std::move(out);
  return true;
}

}  // namespace qx
