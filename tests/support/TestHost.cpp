/*
 * Records each Host call in public fields and runs main-thread work on the calling thread.
 * postToMainThread queues the work under a mutex, and processEvents or drainPosted runs the queue.
 */
#include "support/TestHost.h"

namespace qxtest {

void TestHost::information(const std::string& text) {
  informations.push_back(text);
  messages.push_back(text);
}

qx::Answer TestHost::confirm(const std::string& text, qx::Buttons buttons) {
  confirms.push_back(text);
  confirmButtons.push_back(buttons);
  messages.push_back(text);
  if (!answers.empty()) {
    const qx::Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  ++unscriptedConfirms;
  // Ok gives Ok, YesNo gives No, and any other button set gives Cancel.
  switch (buttons) {
    case qx::Buttons::Ok: return qx::Answer::Ok;
    case qx::Buttons::YesNo: return qx::Answer::No;
    default: return qx::Answer::Cancel;
  }
}

void TestHost::errorBox(const std::string& text) {
  errors.push_back(text);
  messages.push_back(text);
}

void TestHost::processEvents() {
  // The count rises before anything runs, so the hook sees 1 on the first call, after that call's
  // queued work has finished.
  ++processEventsCount;
  drainPosted();
  if (onProcessEvents) onProcessEvents(processEventsCount);
}

void TestHost::postToMainThread(std::function<void()> work) {
  std::lock_guard<std::mutex> guard(mutex_);
  posted_.push_back(std::move(work));
}

int TestHost::drainPosted() {
  int ran = 0;
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      // The lock is released before the work runs, so work can post more without deadlock, and
      // this same loop picks that up.
      if (posted_.empty()) return ran;
      work = std::move(posted_.front());
      posted_.pop_front();
    }
    work();
    ++ran;
  }
}

int TestHost::pendingPosted() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return static_cast<int>(posted_.size());
}

void TestHost::showImage(const qx::Picture& picture, const std::string& caption) {
  imageCaptions.push_back(caption);
  lastImage = picture;
}

void TestHost::showResult(const qx::Picture& picture, const std::string& caption) {
  resultCaptions.push_back(caption);
  lastResult = picture;
}

void TestHost::showLabelledImage(const qx::Picture& picture, const std::string& label) {
  imageLabels.push_back(label);
  // lastImage holds whichever of showImage and showLabelledImage came last.
  lastImage = picture;
}

}  // namespace qxtest
