/*
 * Formats time-stamped log lines and appends them to a file, one line per call, under a lock
 * shared by all callers. It also turns an exception's dynamic type into a readable name with the
 * C++ ABI demangler.
 */
#include "app/CrashLog.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace qx {

std::string crashLogLine(const LocalTime& t, const std::string& tag, const std::string& message) {
  // The 19 characters of a four-digit-year stamp fit. snprintf truncates anything longer rather
  // than overrunning.
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return std::string(stamp) + "  [" + tag + "]  " + message;
}

void appendCrashLog(const std::string& logFile, const std::string& tag, const std::string& message) {
  // One static mutex for every call, so lines written from several threads of this process do not
  // interleave.
  static std::mutex mutex;
  try {
    // The line is built before locking, so the lock covers only the file work.
    const std::string line = crashLogLine(localNow(), tag, message);
    std::lock_guard<std::mutex> guard(mutex);
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(logFile).parent_path();
    // The error_code form does not throw. If the folder cannot be made, opening the file fails and
    // nothing is written.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(logFile, std::ios::app);
    if (out) out << line << '\n';
  } catch (...) {
    // The log is a diagnostic aid; failing to write it must not hide the error it records.
  }
}

std::string errorClassName(const std::exception& error) {
  // typeid of a reference names the dynamic type, such as a derived error class.
  const char* mangled = typeid(error).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, released here by std::free. On a nonzero status the
  // mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string alignCrashMessage(const std::string& fileName, const std::exception& error) {
  return "Bild=" + fileName + "  " + errorClassName(error) + ": " + error.what();
}

}  // namespace qx
