// The crash log: one appended line per error met by a background task.
#pragma once
#include <exception>
#include <string>

#include "app/Clock.h"

namespace qx {

// "yyyy-mm-dd hh:nn:ss  [tag]  message".
std::string crashLogLine(const LocalTime& time, const std::string& tag, const std::string& message);
// Appends one line with the current local time; creates the file (and its folder) when missing.
// Safe from several threads; every error while writing is ignored.
void appendCrashLog(const std::string& logFile, const std::string& tag, const std::string& message);
// The readable class name of an error (for example "qx::ImageError", "std::runtime_error").
std::string errorClassName(const std::exception& error);
// The align chains' entry text: "Bild=" + file name + "  " + class name + ": " + message.
std::string alignCrashMessage(const std::string& fileName, const std::exception& error);

}  // namespace qx
