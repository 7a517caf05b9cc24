// Side-by-side (SBS) stereo images: mounting two marked images into one and splitting marked SBS
// images into their left and right halves.
#pragma once
#include <string>

#include "imaging/Picture.h"

namespace qx {

class Host;
struct Session;

// "SBS_" + the first name with every "." and the three characters after it removed + "_" + the
// second name (with its extension; savePicture replaces it by the save format's).
std::string sideBySideName(const std::string& firstName, const std::string& secondName);

// The first picture at (0, 0) and the second at (first width, 0) in a picture of twice the first's
// width. The first is padded (black, right and bottom) to the second's width and height where it
// is narrower or lower; the second keeps its size and is padded black where it is smaller.
Picture mountSideBySide(const Picture& first, const Picture& second);

// Halves of an SBS picture of width w: both h = (w + 1) / 2 wide and full height; the left half
// is columns 0..h-1, the right half columns h..2h-1 (for odd w its last column lies outside the
// picture and is black).
Picture leftHalf(const Picture& sbs);
Picture rightHalf(const Picture& sbs);

// Names of the halves: "_R" / "_L" inserted before the extension (IMG_1.jpg -> IMG_1_R.jpg,
// IMG_1_L.jpg; photo.tiff -> photo_R.tiff).
std::string rightHalfName(const std::string& name);
std::string leftHalfName(const std::string& name);

// "Mount 2 marked images Side-By-Side": the first two marked entries, mounted, saved with
// savePicture and inserted at the top of the list when new. Fewer than two marked: nothing happens.
// Returns whether a file was written. Load and save errors propagate (ImageError).
bool mountMarkedSideBySide(Session& session, Host& host);

// "Split all marked Side-By-Side images": every entry marked when the command starts is split
// once (visited from the bottom of the list to the top), its halves saved and inserted at the top.
// Progress job "Splitting LR images"; a stop request ends the job after the current image.
// Returns the number of images split.
int splitMarkedSideBySide(Session& session, Host& host);

}  // namespace qx
