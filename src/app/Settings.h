// Start-up of the shared state: the one-line settings file, files from the command line, the
// locale facts, number texts with the user's decimal separator, and the update-check comparison.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/Session.h"

namespace qx {

// The first line of the settings file (the last folder), or nothing when the file is missing
// or unreadable.
std::optional<std::string> readSettingsFolder(const std::string& settingsFile);
// Creates or truncates the settings file with one line and a line break, creating its folder
// when needed. Returns false when it cannot be written (nothing is reported).
bool writeSettingsFolder(const std::string& settingsFile, const std::string& folder);

// The optional per-user settings file (quarnex_site.ini beside quarnex.ini) holds key=value
// lines, "#" or ";" comments and [section] lines: site=URL (the update check) and
// max_picture_mb=N, the largest picture the readers accept in MiB (default: an eighth of the
// machine's memory). The value of `key`, trimmed, or nothing when the file or key is missing.
std::optional<std::string> readLocalSetting(const std::string& localSettingsFile, const std::string& key);
// Applies the file's max_picture_mb to every picture reader of the process (a value that is not
// a positive whole number is ignored). Call once at start-up, before any picture is read.
void applyLocalSettings(const std::string& localSettingsFile);

// The per-user places of the program's own files, from the environment (no Qt):
// ($XDG_CONFIG_HOME or ~/.config)/quarnex/quarnex.ini and
// ($XDG_DATA_HOME or ~/.local/share)/quarnex/quarnex_crashlog.txt, and quarnex_site.ini beside
// quarnex.ini. The GUI passes the same
// folders from QStandardPaths instead.
AppPaths userAppPaths(const std::string& programPath);

// Images named on the command line: the list is cleared, CurrentFolder becomes the folder of the
// first parameter (made absolute), and each parameter whose lower-cased file name contains
// ".bmp", ".tif", ".png", ".jpeg", ".jpg" or ".gif" becomes a marked entry, in order; others
// are skipped. Returns the number of entries taken.
int takeCommandLineFiles(Session& session, const std::vector<std::string>& args);

// After takeCommandLineFiles: the arguments that the user meant as pictures but that cannot be
// opened (a folder, a missing file, a file whose first bytes are no picture's, a file outside
// the first one's folder) are taken out of the list again, and the returned message names each
// with its reason (empty when all is well). Names that are no picture names are not mentioned:
// start-up skips them as it always has. The list's folder becomes that of the first file taken
// when a folder or a skipped name came before it.
std::string checkCommandLineFiles(Session& session, const std::vector<std::string>& args);

// The locale facts for the user's decimal separator: "." gives no decimal comma and help
// letter 'e'; anything else the decimal comma and 'd'.
LocaleState localeFor(char decimalSeparator);
// The user's decimal separator as the C library's locale (from the environment) tells it.
char userDecimalSeparator();
// "form1_" + letter + ".htm".
std::string helpPageName(const LocaleState& locale);

// The start-up of the shared state (engine half of the main window's creation): option
// defaults, the list from the command line or else CurrentFolder from the settings file (else
// the program path), the last save folder, the locale. Returns true when the list caption
// should be refreshed (more than one entry taken from the command line).
bool initSession(Session& session, const std::vector<std::string>& args, const AppPaths& paths,
                 char decimalSeparator);

// `NormaliseDecimal`: with the decimal comma every "." becomes ","; otherwise every "," ".".
std::string NormaliseDecimal(std::string text, bool decimalComma);

// The built-in version date code the downloaded "latestversion.txt" is compared with.
inline constexpr const char* kVersionCode = "20261107";
// True when `downloaded` is greater than the built-in code in plain ordinal string order.
bool isNewerVersion(const std::string& downloaded, const std::string& builtIn = kVersionCode);
// The update message for the maker's web address.
std::string newVersionMessage(const std::string& siteAddress);

}  // namespace qx
