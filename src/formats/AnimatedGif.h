// The animated GIF generator: animations from the marked images of the list.
#pragma once
#include <string>
#include <vector>

namespace qx {

class Host;
class ImageList;
struct Session;

inline constexpr const char* kNoMarkedImagesText = "No marked images (at least 2)...";

// The fields of the "Animated GIF generator" dialog, with its defaults.
struct GifGeneratorSettings {
  std::string name = "animated.gif";  // nameEdit: written into CurrentFolder
  int displayMs = 100;                // intervalEdit, "msec per frame"
  bool goBackwards = true;            // goBackwardsButton "Go backwards"; false: jumpToFirstButton "Jump to 1st image"
};

// The frame delay in hundredths of a second: display time / 10 (95 ms -> 9), kept inside the
// 16-bit field of the graphic control extension (negative times give 0).
int gifDelayCentiseconds(int displayMs);

// List indices in frame order. Forward: every marked entry from the top. Backwards: then, walking
// up from the entry before the last marked one, the marked entries met until f - 2 more frames
// (f = forward frames) are added, so the loop runs M1..Mf, Mf-1..M2 and starts again at M1.
std::vector<int> gifFrameEntries(const ImageList& list, bool goBackwards);

// The check of "Generate animated GIF image" and of the dialog's "Go": with fewer than 2 marked
// images it shows kNoMarkedImagesText and returns false.
bool enoughImagesForGif(Session& session, Host& host);

// `MakeGIF`: progress job "Generating animated GIF" (2n - 2 steps backwards, else n, n =
// MarkedCount); loads the frames with loadPicture, writes CurrentFolder + name with the looping
// extension and every frame's delay (the block cleaner runs on it), lists the name unmarked at
// the top when new, and shows the animation (GIF flag set). A stop request ends it before the file is
// written (returns false). Load and write errors propagate as ImageError; the job ends either way.
// A name that leaves the folder or would overwrite a frame (outputNameProblem) is refused with an
// error box naming the field "File name" before anything is loaded (returns false).
bool MakeGIF(Session& session, Host& host, const GifGeneratorSettings& settings);

}  // namespace qx
