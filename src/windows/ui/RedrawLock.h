// The redraw lock shared by the image and result windows: while held, neither window repaints, so a
// zoom change that resizes and scrolls both shows up as one step.
#pragma once
#include <QPointer>
#include <QWidget>

namespace qx::ui {

class RedrawLock {
 public:
  // The two windows it covers (either may be null).
  void setWindows(QWidget* imageWindow, QWidget* resultWindow);

  // A nesting counter: the first lock switches repainting off for each window that exists and is
  // visible; the last unlock switches it on again and repaints them. An unlock at 0 does nothing.
  void lock();
  void unlock();
  int depth() const { return depth_; }

  // Holds the lock for a scope.
  class Guard {
   public:
    explicit Guard(RedrawLock& lock) : lock_(lock) { lock_.lock(); }
    ~Guard() { lock_.unlock(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    RedrawLock& lock_;
  };

 private:
  QPointer<QWidget> windows_[2];
  QPointer<QWidget> noted_[2];
  int depth_ = 0;
};

}  // namespace qx::ui
