/*
 * Carries out the terminal Host: information and errors go to stderr as terminalText lines,
 * confirm picks its answer from the fixed answerYes option without reading input, and work posted
 * from any thread waits in posted_ under mutex_ until processEvents runs it in posting order.
 * jobStep ends its line with a carriage return but no newline, so progressLineOpen_ marks an
 * unfinished line that information, errorBox and jobReady end before anything else is printed.
 */
#include "cli/CliHost.h"

#include <cstdio>

namespace qxcli {

CliHost::CliHost(CliHostOptions options, const qx::JobControl* job) : options_(options), job_(job) {}

std::string CliHost::terminalText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Either two-character pair becomes one break: "a\r\nb" and "a\n\rb" both give "a\nb", while
    // "\n\n" stays two breaks and a lone CR becomes LF.
    if ((c == '\n' && i + 1 < text.size() && text[i + 1] == '\r') ||
        (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      out += '\n';
      ++i;
    } else {
      out += c == '\r' ? '\n' : c;
    }
  }
  return out;
}

qx::Answer CliHost::answerFor(qx::Buttons buttons, bool yes) {
  switch (buttons) {
    case qx::Buttons::Ok: return qx::Answer::Ok;
    case qx::Buttons::OkCancel: return yes ? qx::Answer::Ok : qx::Answer::Cancel;
    case qx::Buttons::YesNo: return yes ? qx::Answer::Yes : qx::Answer::No;
    case qx::Buttons::YesCancel:
    case qx::Buttons::YesNoCancel: return yes ? qx::Answer::Yes : qx::Answer::Cancel;
  }
  return qx::Answer::Cancel;
}

namespace {
const char* answerWord(qx::Answer a) {
  switch (a) {
    case qx::Answer::Ok: return "OK";
    case qx::Answer::Cancel: return "Cancel";
    case qx::Answer::Yes: return "Yes";
    case qx::Answer::No: return "No";
  }
  return "?";
}
}  // namespace

void CliHost::information(const std::string& text) {
  if (options_.quiet) return;
  if (progressLineOpen_) std::fputc('\n', stderr), progressLineOpen_ = false;
  std::fprintf(stderr, "%s\n", terminalText(text).c_str());
}

qx::Answer CliHost::confirm(const std::string& text, qx::Buttons buttons) {
  const qx::Answer a = answerFor(buttons, options_.answerYes);
  if (!options_.quiet) std::fprintf(stderr, "%s\n  -> %s\n", terminalText(text).c_str(), answerWord(a));
  return a;
}

void CliHost::errorBox(const std::string& text) {
  // Counted even in quiet mode, where errors are still printed.
  ++errors_;
  if (progressLineOpen_) std::fputc('\n', stderr), progressLineOpen_ = false;
  std::fprintf(stderr, "quarnex-cli: %s\n", terminalText(text).c_str());
}

void CliHost::processEvents() {
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      if (posted_.empty()) return;
      // The item leaves the queue under the lock but runs after the lock is released, so work that
      // posts more work does not block on mutex_, and that new work runs in this same call.
      work = std::move(posted_.front());
      posted_.pop_front();
    }
    work();
  }
}

void CliHost::postToMainThread(std::function<void()> work) {
  std::lock_guard<std::mutex> guard(mutex_);
  posted_.push_back(std::move(work));
}

void CliHost::jobStarted() {
  if (options_.quiet || !options_.progress) return;
  std::fprintf(stderr, "%s ...\n", job_ && !job_->label.empty() ? job_->label.c_str() : "Working");
}

void CliHost::jobStep(int done, int total) {
  if (options_.quiet || !options_.progress) return;
  std::fprintf(stderr, "\r%s %d/%d", job_ && !job_->label.empty() ? job_->label.c_str() : "", done, total);
  std::fflush(stderr);
  progressLineOpen_ = true;
}

void CliHost::jobReady() {
  if (progressLineOpen_) std::fputc('\n', stderr);
  progressLineOpen_ = false;
}

}  // namespace qxcli
