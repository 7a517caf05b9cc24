// The points and offsets of the two clone tools, as the brush dialog shows them.
#pragma once
#include <string>

namespace qx {

// Clone to result image: a source point in the shown layer (image window), a target point in the
// result window, and the offset between them. The source is chosen once per choice of the tool;
// the target can be set again by further right clicks in the result window.
class CloneToResultPoints {
 public:
  // The tool was chosen: no points, offset 0 (the labels read "0").
  void reset() { *this = CloneToResultPoints{}; }
  // A right click in the image window: the source, the first time only. Returns whether it was taken.
  bool chooseSource(int x, int y);
  // A right click (and its release) in the result window: the target; dx = target x - source x,
  // dy = target y - source y.
  void chooseTarget(int x, int y);

  bool sourceChosen() const { return sourceChosen_; }
  bool targetChosen() const { return targetChosen_; }
  int sourceX() const { return sourceX_; }
  int sourceY() const { return sourceY_; }
  int targetX() const { return targetX_; }
  int targetY() const { return targetY_; }
  int dx() const { return dx_; }
  int dy() const { return dy_; }
  // The label texts: the number, "0" before anything is chosen, "?" for the target while only
  // the source is chosen.
  std::string sourceXLabel() const;
  std::string sourceYLabel() const;
  std::string targetXLabel() const;
  std::string targetYLabel() const;

 private:
  bool sourceChosen_ = false, targetChosen_ = false;
  int sourceX_ = 0, sourceY_ = 0, targetX_ = 0, targetY_ = 0, dx_ = 0, dy_ = 0;
};

// Clone within image: a target (right click) and a source (the next left press); the brush copies
// from the cursor to cursor - (dx, dy).
class CloneWithinPoints {
 public:
  // The tool was chosen: both points at the picture's centre (width / 2, height / 2), offset 0.
  void reset(int width, int height);
  // A right click: target = source = (x, y); the source labels read "?" until a left press.
  void chooseTarget(int x, int y);
  // A left press: while both points are equal it chooses the source (dx = x - target x,
  // dy = y - target y) and returns true; otherwise it returns false and the press starts a stroke.
  bool pressChoosesSource(int x, int y);
  // While true the window draws the rubber line from the target to the cursor.
  bool awaitingSource() const { return awaitingSource_; }

  int sourceX() const { return sourceX_; }
  int sourceY() const { return sourceY_; }
  int targetX() const { return targetX_; }
  int targetY() const { return targetY_; }
  int dx() const { return dx_; }
  int dy() const { return dy_; }

 private:
  int sourceX_ = 0, sourceY_ = 0, targetX_ = 0, targetY_ = 0, dx_ = 0, dy_ = 0;
  bool awaitingSource_ = false;
};

}  // namespace qx
