// The MPO generator: one MPO stereo file from the first two marked JPEG entries of the list.
#pragma once
#include <string>

namespace qx {

class Host;
class ImageList;
struct Session;

inline constexpr const char* kMpoPairNotFoundText = "Not found: Two marked [X] jpg files in the list";
inline constexpr const char* kMpoNamePlaceholder = "(name of mpo file)";
inline constexpr const char* kMpoFailedText = "Sorry, for some reason no mpo file generated.";

// What the generator dialog shows when it appears.
struct MpoPair {
  bool found = false;       // Go is enabled
  std::string first;        // firstNameLabel: the first marked name, or kMpoPairNotFoundText
  std::string second;       // secondNameLabel: the second marked name, or empty
  std::string mpoName;      // nameEdit: the default name, or kMpoNamePlaceholder
};

// The default MPO name: the first name without its last 4 characters + "_X_" + (the 5 characters
// before the second name's last 4 when it is longer than 8 characters, else the whole second
// name) + ".mpo". IMG_1233.jpg + IMG_1234.jpg -> IMG_1233_X__1234.mpo.
std::string defaultMpoName(const std::string& first, const std::string& second);

// The first two marked entries; both must end in ".jpg" (any case).
MpoPair findMpoPair(const ImageList& list);

// The dialog's "Go": writes CurrentFolder + mpoName from the pair. When no file was written it
// shows kMpoFailedText (with the reason on the next line when one is known). Returns success.
// Nothing is written when mpoName leaves the folder or names one of the pair (the reason names
// the field "MPO name"), or when either picture does not decode.
bool generateMpo(Session& session, Host& host, const MpoPair& pair, const std::string& mpoName);

}  // namespace qx
