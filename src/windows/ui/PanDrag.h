// Panning a picture view with the mouse, as the image and result windows do it: a right press
// becomes a pan once the cursor moves more than 3 pixels (else it stays a right click); Shift +
// left and the middle button pan at once.
#pragma once
#include <QPoint>
#include <cstdlib>
#include <optional>

#include "windows/ZoomRules.h"
#include "windows/ui/PictureView.h"

namespace qx::ui {

class PanDrag {
 public:
  // A press; true when it is taken for a (possible) pan and the window does nothing else with it.
  bool press(const ViewMouse& m, qx::ScrollPos scroll) {
    const bool ctrl = m.modifiers & Qt::ControlModifier;
    const bool shift = m.modifiers & Qt::ShiftModifier;
    if (m.button == Qt::RightButton && !ctrl) {
      pending_ = true;
      pressPos_ = m.pos;
      pressCursor_ = m.global;
      pressScroll_ = scroll;
      return true;
    }
    if ((m.button == Qt::LeftButton && shift) || m.button == Qt::MiddleButton) {
      panning_ = true;
      pressCursor_ = m.global;
      pressScroll_ = scroll;
      return true;
    }
    return false;
  }

  // A move; while panning, the scroll position that follows the cursor.
  std::optional<qx::ScrollPos> move(const ViewMouse& m) {
    if (pending_) {
      const QPoint moved = m.global - pressCursor_;
      if (std::abs(moved.x()) > 3 || std::abs(moved.y()) > 3) {
        pending_ = false;
        panning_ = true;
      }
    }
    if (!panning_) return std::nullopt;
    const QPoint moved = pressCursor_ - m.global;
    return qx::ScrollPos{pressScroll_.h + moved.x(), pressScroll_.v + moved.y()};
  }

  enum class Release { None, RightClick, PanEnded };
  // A release: RightClick when a right press never became a pan (it happened at pressPos()).
  Release release() {
    if (pending_) {
      pending_ = false;
      return Release::RightClick;
    }
    if (panning_) {
      panning_ = false;
      return Release::PanEnded;
    }
    return Release::None;
  }
  QPoint pressPos() const { return pressPos_; }

 private:
  bool pending_ = false;
  bool panning_ = false;
  QPoint pressPos_;
  QPoint pressCursor_;
  qx::ScrollPos pressScroll_;
};

}  // namespace qx::ui
