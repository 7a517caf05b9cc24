// A progress job that ends however the command leaves: `start` on construction, `ready` on
// destruction, so an error thrown by a load or a save never leaves the progress window open.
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
  ~ScopedJob() { readyJob(job_, host_); }
  ScopedJob(const ScopedJob&) = delete;
  ScopedJob& operator=(const ScopedJob&) = delete;

 private:
  JobControl& job_;
  Host& host_;
};

}  // namespace qx
