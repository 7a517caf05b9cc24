// The Host of quarnex-cli: messages on stderr, questions answered by a fixed choice, progress on
// stderr, main-thread work run when events are processed.
#pragma once
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "app/Host.h"
#include "app/JobControl.h"

namespace qxcli {

struct CliHostOptions {
  // How questions are answered: true = the affirmative button (Yes / OK), false = the cautious
  // one (Cancel where offered, else No).
  bool answerYes = false;
  bool quiet = false;     // no information lines and no progress
  bool progress = true;   // progress lines while a job runs
};

class CliHost : public qx::Host {
 public:
  explicit CliHost(CliHostOptions options = {}, const qx::JobControl* job = nullptr);

  void information(const std::string& text) override;
  qx::Answer confirm(const std::string& text, qx::Buttons buttons) override;
  void errorBox(const std::string& text) override;
  void processEvents() override;
  void postToMainThread(std::function<void()> work) override;
  void jobStarted() override;
  void jobStep(int done, int total) override;
  void jobReady() override;

  // The job whose label the progress lines show (may be set after construction).
  void setJob(const qx::JobControl* job) { job_ = job; }
  int errorCount() const { return errors_; }

  // The answer a fixed choice gives for a button set.
  static qx::Answer answerFor(qx::Buttons buttons, bool yes);
  // Message-box text as lines for a terminal (LF CR and CR LF become one line break).
  static std::string terminalText(const std::string& text);

 private:
  CliHostOptions options_;
  const qx::JobControl* job_;
  std::mutex mutex_;
  std::deque<std::function<void()>> posted_;
  bool progressLineOpen_ = false;
  int errors_ = 0;
};

}  // namespace qxcli
