/*
 * Turns option text into checked values for the drawing commands and prepares the file list of
 * commands that draw on enhanced copies. When an option is absent each reader returns its fallback
 * or nothing; on bad text it sets the shared error only while that is still empty, so a caller can
 * read several options and report just the first problem.
 */
#include "cli/DrawingOptions.h"

#include "cli/ListSession.h"
#include "retouch/EditNames.h"

#include <charconv>
#include <cstdlib>

namespace qxcli {

namespace {
std::optional<long long> wholeNumber(const std::string& text) {
  long long v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be the number: "", "12x" and " 5" are refused, as is a value beyond long
  // long.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}
}  // namespace

int intOption(const ArgParser& parser, const std::string& name, int fallback, int min, int max, std::string& error) {
  const auto text = parser.value(name);
  if (!text) return fallback;
  const auto v = wholeNumber(*text);
  if (!v || *v < min || *v > max) {
    if (error.empty())
      error = "--" + name + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
              " (not '" + *text + "')";
    return 0;
  }
  return static_cast<int>(*v);
}

std::optional<double> positiveOption(const ArgParser& parser, const std::string& name, std::string& error) {
  const auto text = parser.value(name);
  if (!text) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text->c_str(), &end);
  // The checks demand that strtod used every character and that 0 < v < 1e9; NaN fails both
  // comparisons and is refused too.
  if (text->empty() || *end != '\0' || !(v > 0) || !(v < 1e9)) {
    if (error.empty()) error = "--" + name + " must be a number above 0 (not '" + *text + "')";
    return std::nullopt;
  }
  return v;
}

qx::Bgr colourOption(const ArgParser& parser, const std::string& name, qx::Bgr fallback, std::string& error) {
  const auto text = parser.value(name);
  if (!text) return fallback;
  const auto fail = [&] {
    if (error.empty()) error = "--" + name + " must be R,G,B (each 0 to 255) or a colour value (not '" + *text + "')";
    return fallback;
  };
  if (text->find(',') == std::string::npos) {
    const auto v = wholeNumber(*text);
    if (!v || *v < 0 || *v > 0xFFFFFF) return fail();
    // A single value keeps red in the low byte: 8421631 (0x8080FF) gives R 255, G 128, B 128, and
    // Bgr is filled blue first.
    return qx::Bgr{static_cast<std::uint8_t>(*v >> 16), static_cast<std::uint8_t>(*v >> 8), static_cast<std::uint8_t>(*v)};
  }
  int channels[3] = {0, 0, 0};
  std::size_t start = 0;
  for (int c = 0; c < 3; ++c) {
    const std::size_t comma = text->find(',', start);
    // Exactly three parts: the first two must end at a comma and the last must not, so "1,2" and
    // "1,2,3,4" both fail.
    if ((c < 2) == (comma == std::string::npos)) return fail();
    const auto v = wholeNumber(text->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!v || *v < 0 || *v > 255) return fail();
    channels[c] = static_cast<int>(*v);
    start = comma + 1;
  }
  return qx::Bgr{static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[1]),
                 static_cast<std::uint8_t>(channels[0])};
}

EnhancedCopies listFilesForEnhancedCopies(const CommandInfo& command, const ArgParser& parser, qx::Session& session) {
  if (const std::string e = fillListWithFiles(session, parser.positional()); !e.empty())
    return {usageError(command, e)};
  if (const std::string e = applySaveAs(session, parser); !e.empty()) return {usageError(command, e)};
  // Copies carry the "enh" mark; a file whose copy clashes is unmarked and reported, the rest
  // still run, and someLeftOut then makes the run fail.
  const std::vector<std::string> refused = keepInputsSafe(session, [&](const std::string& name) {
    return qx::markedCopyName(name, "enh", qx::effectiveSaveExtension(session.naming, name));
  });
  for (const std::string& r : refused) commandFailed(command, r);
  return {std::nullopt, !refused.empty()};
}

}  // namespace qxcli
