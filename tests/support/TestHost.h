// A scripted Host for engine tests: queued answers for confirm(), and a record of every message,
// event pump, queued main-thread procedure, progress call and shown picture.
#pragma once
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/Host.h"

namespace qxtest {

class TestHost : public qx::Host {
 public:
  // Answers handed out by confirm() in order. When none is left, confirm() gives the cautious
  // answer of the button set (Ok for Ok; Cancel where offered; else No) and counts it in
  // unscriptedConfirms, so a test can assert that every question was expected.
  std::deque<qx::Answer> answers;
  int unscriptedConfirms = 0;

  // Every text shown, in order.
  std::vector<std::string> informations;
  std::vector<std::string> confirms;
  std::vector<qx::Buttons> confirmButtons;
  std::vector<std::string> errors;
  std::vector<std::string> infoBoxLines;
  // All message texts (information, confirm, error) in the order they were shown.
  std::vector<std::string> messages;

  int processEventsCount = 0;
  // Runs inside processEvents() after the queued procedures (e.g. press "Stop" at the n-th call).
  std::function<void(int callNumber)> onProcessEvents;

  int jobsStarted = 0;
  int jobsReady = 0;
  int beeps = 0;
  int listChanges = 0;
  std::vector<std::pair<int, int>> jobSteps;  // (done, total)

  std::vector<std::string> imageCaptions;     // showImage
  std::vector<std::string> resultCaptions;    // showResult
  std::vector<std::string> imageLabels;       // showLabelledImage (the picture goes to lastImage)
  qx::Picture lastImage;
  qx::Picture lastResult;
  std::vector<std::string> animatedGifs;      // showAnimatedGif

  void information(const std::string& text) override;
  qx::Answer confirm(const std::string& text, qx::Buttons buttons) override;
  void errorBox(const std::string& text) override;
  // Counts the call, runs every queued procedure (as the GUI's event loop would), then the hook.
  void processEvents() override;
  // Thread-safe; the work runs at the next processEvents() or drainPosted().
  void postToMainThread(std::function<void()> work) override;
  void jobStarted() override { ++jobsStarted; }
  void jobStep(int done, int total) override { jobSteps.emplace_back(done, total); }
  void jobReady() override { ++jobsReady; }
  void showImage(const qx::Picture& picture, const std::string& caption) override;
  void showResult(const qx::Picture& picture, const std::string& caption) override;
  void showLabelledImage(const qx::Picture& picture, const std::string& label) override;
  void showAnimatedGif(const std::string& path) override { animatedGifs.push_back(path); }
  void listChanged() override { ++listChanges; }
  void infoBoxLine(const std::string& line) override { infoBoxLines.push_back(line); }
  void beep() override { ++beeps; }

  // Runs the queued procedures (including ones queued while running); returns how many ran.
  int drainPosted();
  int pendingPosted() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace qxtest
