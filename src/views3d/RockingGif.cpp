#include "views3d/RockingGif.h"

#include <vector>

#include "app/Recycle.h"
#include "formats/AnimatedGif.h"

namespace qx {

namespace {

int indexOf(const ImageList& list, const std::string& name) {
  for (int i = 0; i < list.count(); ++i)
    if (list.name(i) == name) return i;
  return -1;
}

// Puts the entry `name` at the top, marked (taking it from where it stood, if listed).
void markedAtTop(ImageList& list, const std::string& name) {
  if (const int i = indexOf(list, name); i >= 0) list.remove(i);
  list.insert(0, {name, true});
}

// The marked entries other than the frames are unmarked while the GIF is made and marked again
// however the run ends.
class SetAsideMarks {
 public:
  SetAsideMarks(Session& session, Host& host) : session_(session), host_(host) {
    for (const std::string& name : session.list.markedNames()) names_.push_back(name);
    for (int i = 0; i < session.list.count(); ++i)
      if (session.list.marked(i)) session.list.setMarked(i, false);
  }
  ~SetAsideMarks() {
    for (const std::string& name : names_)
      if (const int i = indexOf(session_.list, name); i >= 0) session_.list.setMarked(i, true);
    host_.listChanged();
  }
  SetAsideMarks(const SetAsideMarks&) = delete;
  SetAsideMarks& operator=(const SetAsideMarks&) = delete;

 private:
  Session& session_;
  Host& host_;
  std::vector<std::string> names_;
};

// The frames leave the list (and their files the folder) however the GIF run ends.
class FrameCleanup {
 public:
  FrameCleanup(Session& session, Host& host, const RockingGifFrames& frames)
      : session_(session), host_(host), frames_(frames) {}
  ~FrameCleanup() {
    ImageList& list = session_.list;
    const struct {
      const std::string& name;
      bool wasListed;
    } both[] = {{frames_.rightFile, frames_.rightWasListed}, {frames_.leftFile, frames_.leftWasListed}};
    for (const auto& frame : both) {
      const int i = indexOf(list, frame.name);
      if (i < 0) continue;
      if (frame.wasListed) {
        list.setMarked(i, false);
      } else {
        RecycleFile(host_, session_.pathOf(frame.name));
        list.remove(i);
      }
    }
    host_.listChanged();
  }
  FrameCleanup(const FrameCleanup&) = delete;
  FrameCleanup& operator=(const FrameCleanup&) = delete;

 private:
  Session& session_;
  Host& host_;
  const RockingGifFrames& frames_;
};

}  // namespace

std::string rockingGifName(const std::string& leftBuiltName) {
  if (leftBuiltName.size() < 3) return leftBuiltName + "gif";
  return leftBuiltName.substr(0, leftBuiltName.size() - 3) + "gif";
}

std::string writeRockingGif(Session& session, Host& host, Views3dDisplay& display, const RockingGifFrames& frames,
                            int displayMs) {
  const std::string gifName = rockingGifName(frames.leftBuiltName);
  // The marks come back as they were, so the stack's records made of them stay valid.
  const std::vector<std::string> markedBefore = session.list.markedNames();
  const bool stackValid = session.stack.stackValid;
  const bool backgroundValid = session.stack.backgroundValid;
  bool written = false;
  {
    // Destroyed in reverse order: first the frames go, then the other marks come back.
    SetAsideMarks setAside(session, host);
    FrameCleanup cleanup(session, host, frames);
    markedAtTop(session.list, frames.rightFile);
    markedAtTop(session.list, frames.leftFile);
    host.listChanged();
    GifGeneratorSettings settings;
    settings.name = gifName;
    settings.displayMs = displayMs;
    settings.goBackwards = false;  // two frames: the backward pass would add none anyway
    written = MakeGIF(session, host, settings);
  }
  if (session.list.markedNames() == markedBefore) {
    session.stack.stackValid = stackValid;
    session.stack.backgroundValid = backgroundValid;
  }
  if (!written) return {};
  if (session.list.isNewEntry(gifName)) {
    session.list.insert(0, {gifName, false});
    host.listChanged();
  }
  display.setImageCaption("QUARNEX: " + gifName);
  return gifName;
}

}  // namespace qx
