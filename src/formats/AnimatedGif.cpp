/*
 * Builds an animated GIF from the marked list entries. gifFrameEntries fixes the frame order and
 * MakeGIF checks the output name against the frame paths before anything is loaded. MakeGIF then
 * loads each entry once into a cache keyed by list index and writes all frames with the one delay
 * from gifDelayCentiseconds. Afterwards it lists the file when it is new and shows it. Callers run
 * enoughImagesForGif first.
 */
#include "formats/AnimatedGif.h"

#include <algorithm>
#include <map>
#include <memory>

#include "app/ImageFiles.h"
#include "app/ScopedJob.h"
#include "app/Session.h"
#include "formats/OutputName.h"
#include "imaging/codecs/GifEncoder.h"

namespace qx {

// Integer division truncates toward zero: 1234 ms gives 123; -5 ms gives 0, and anything below -9
// is clamped to 0.
int gifDelayCentiseconds(int displayMs) { return std::clamp(displayMs / 10, 0, 65535); }

std::vector<int> gifFrameEntries(const ImageList& list, bool goBackwards) {
  std::vector<int> frames = list.markedIndices();
  const int forward = static_cast<int>(frames.size());
  // With fewer than 3 forward frames, going back would only repeat an end frame, so nothing is
  // added.
  if (!goBackwards || forward < 3) return frames;
  int toAdd = forward - 2;
  // Example: marked 1, 3, 4, 7 gives toAdd = 2; walking up from 6 adds 4, then 3, giving 1, 3, 4,
  // 7, 4, 3.
  for (int i = frames.back() - 1; i >= 0 && toAdd > 0; --i) {
    if (!list.marked(i)) continue;
    frames.push_back(i);
    --toAdd;
  }
  return frames;
}

bool enoughImagesForGif(Session& session, Host& host) {
  if (session.markedCount() >= 2) return true;
  host.information(kNoMarkedImagesText);
  return false;
}

bool MakeGIF(Session& session, Host& host, const GifGeneratorSettings& settings) {
  const int n = session.markedCount();
  const std::vector<int> order = gifFrameEntries(session.list, settings.goBackwards);
  const int steps = static_cast<int>(order.size());
  std::vector<std::string> framePaths;
  for (int index : order) framePaths.push_back(session.pathOf(session.list.name(index)));
  if (const std::string problem = outputNameProblem("File name", settings.name, session.currentFolder, framePaths);
      !problem.empty()) {
    host.errorBox(problem);
    return false;
  }
  {
    // With n marked, backwards order has 2n - 2 frames (n = 2 gives 2), matching this step count.
    ScopedJob job(session.job, host, "Generating animated GIF", settings.goBackwards ? 2 * n - 2 : n);
    const int delay = gifDelayCentiseconds(settings.displayMs);
    // Each entry is loaded once; the backward frames show the pictures of the forward pass again.
    std::map<int, std::unique_ptr<Picture>> pictures;
    std::vector<GifFrame> frames;
    for (int index : order) {
      // Backward frames reuse the picture loaded for the same list index instead of loading it
      // again.
      auto& picture = pictures[index];
      if (!picture) {
        loadPicture(session, session.list.name(index));
        picture = std::make_unique<Picture>(session.loaded.currentImage);
      }
      frames.push_back({picture.get(), delay});
      host.jobStep(static_cast<int>(frames.size()), steps);
      host.processEvents();
      // A stop returns before writing; the ScopedJob still ends the job when the block is left.
      if (session.job.stop()) return false;
    }
    const std::string path = session.pathOf(settings.name);
    writeGif(frames, path, GifAnimationOptions{true, true});

    // A name already in the list is not added twice.
    if (session.list.isNewEntry(settings.name)) {
      session.list.insert(0, {settings.name, false});
      host.listChanged();
    }
    session.loaded.gif = true;
    host.showAnimatedGif(path);
  }
  return true;
}

}  // namespace qx
