// The two SBS commands of the main and image windows over the list, loadPicture and savePicture.
#include <vector>

#include "app/ImageFiles.h"
#include "app/ListCommands.h"
#include "app/ScopedJob.h"
#include "app/Session.h"
#include "formats/SideBySide.h"

namespace qx {

namespace {

void insertAtTopIfNew(Session& session, Host& host, const std::string& name) {
  if (!session.list.isNewEntry(name)) return;
  session.list.insert(0, {name, false});
  host.listChanged();
}

}  // namespace

bool mountMarkedSideBySide(Session& session, Host& host) {
  const std::vector<std::string> marked = session.list.markedNames();
  if (marked.size() < 2) return false;
  Picture clip;
  loadPicture(session, marked[0], clip);
  loadPicture(session, marked[1]);
  const Picture mounted = mountSideBySide(clip, session.loaded.currentImage);
  const std::string written = savePicture(session, mounted, sideBySideName(marked[0], marked[1]));
  insertAtTopIfNew(session, host, written);
  return true;
}

int splitMarkedSideBySide(Session& session, Host& host) {
  // The marked entries as they are now, bottom first: the halves inserted at the top shift the
  // indices but never join this list, so each image is split exactly once.
  std::vector<std::string> names = session.list.markedNames();
  std::vector<std::string> bottomUp(names.rbegin(), names.rend());
  const int total = static_cast<int>(bottomUp.size());
  int done = 0;
  {
    ScopedJob job(session.job, host, "Splitting LR images", total);
    for (const std::string& name : bottomUp) {
      if (session.job.stop()) break;
      loadPicture(session, name);
      const Picture& sbs = session.loaded.currentImage;
      host.showImage(sbs, "QUARNEX: I m a g e  " + name);
      // The halves appear as a pair or not at all.
      AtomicFileSet files;
      const std::string right = savePicture(session, rightHalf(sbs), rightHalfName(name), {&files});
      const std::string left = savePicture(session, leftHalf(sbs), leftHalfName(name), {&files});
      try {
        files.commit();
      } catch (const std::exception& e) {
        throw ImageError(session.pathOf(right), e.what());
      }
      insertAtTopIfNew(session, host, right);
      insertAtTopIfNew(session, host, left);
      ++done;
      host.jobStep(done, total);
      host.processEvents();
    }
    if (session.list.count() > 0) {
      session.list.select(0);
      chooseListEntry(session, host);
    }
  }
  return done;
}

}  // namespace qx
