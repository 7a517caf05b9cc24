/*
 * Menu actions on the session's stack records: flipping the depth map in place, and writing the
 * depth record as a grey bitmap that is then loaded, listed and shown. The flip needs a result
 * with a non-empty depth record; without one, the export only skips writing the file.
 */
#include "stacking/DepthMapMenu.h"

#include <mutex>

#include "app/Host.h"
#include "app/ImageFiles.h"
#include "app/ImageList.h"
#include "app/Session.h"
#include "imaging/codecs/ImageIO.h"
#include "stacking/DepthMapCommands.h"

namespace qx {

namespace {
bool hasDepthResult(const Session& s) {
  return s.stack.resultExists && !s.stack.depthRecord.empty();
}
}  // namespace

bool flipDepthMap(Session& session, Host& host) {
  if (!hasDepthResult(session)) return false;
  FlipDepthMap(session.stack.depthRecord, session.stack.depthMapImage);
  return true;
}

void exportGreyDepthMap(Session& session, Host& host) {
  const std::string path = session.currentFolder + kGreyDepthMapName;
  // Without a result nothing is written, so the load below picks up an earlier export if one
  // exists.
  if (hasDepthResult(session)) writeImage(DepthRecordToGrey(session.stack.depthRecord), path, ImageFormat::Bmp);
  {
    // The saved-name field is shared state and is changed only under its mutex.
    std::lock_guard<std::mutex> guard(session.saved.lock);
    session.saved.lastSavedName = kGreyDepthMapName;
  }
  loadPicture(session, kGreyDepthMapName);
  // A repeated export reuses its list entry instead of adding another.
  if (session.list.isNewEntry(kGreyDepthMapName)) {
    session.list.insert(0, {kGreyDepthMapName, false});
    host.listChanged();
  }
  host.showResult(session.loaded.currentImage, "");
}

}  // namespace qx
