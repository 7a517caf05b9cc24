// A progress job that ends however the command leaves: `start` on construction, `ready` at ready()
// or else on destruction, so an error thrown by a load or a save never leaves the progress window
// open.
#pragma once
#include <string>

#include "app/Host.h"
#include "app/JobControl.h"

namespace qx {

class ScopedJob {
 public:
  ScopedJob(JobControl& job, Host& host, const std::string& label, int total) : job_(job), host_(host) {
    startJob(job_, host_, label, total);
  }
  ~ScopedJob() { ready(); }
  ScopedJob(const ScopedJob&) = delete;
  ScopedJob& operator=(const ScopedJob&) = delete;

  // Ends the job now, for commands whose last steps (a closing message, the result on show) come
  // after the progress window has gone. Later calls, and the destructor, do nothing.
  void ready() {
    if (!open_) return;
    open_ = false;
    readyJob(job_, host_);
  }

 private:
  JobControl& job_;
  Host& host_;
  bool open_ = true;
};

}  // namespace qx
