// The swing animation of the interactive 3D window as numbers: the animation dialog's fields with
// their fallbacks and checks, the view offsets per frame, the timing, the frame size while
// capturing, the proposed file name and the encoder's argument list. Nothing here draws or writes.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The animation dialog's texts as typed, defaults as the dialog starts.
struct AnimationFieldTexts {
  std::string tiltX = "15", tiltY = "15", time = "8", fps = "10", size = "50";
};

// The fields as read: a tilt or the time that does not read as a decimal ("." or "," as decimal
// point) falls back to its default, and so do frame rate and size that do not read as whole numbers.
struct AnimationSettings {
  double tiltX = 15, tiltY = 15, seconds = 8;
  int fps = 10, sizePercent = 50;
};
AnimationSettings readAnimationFields(const AnimationFieldTexts& texts);

// The first failed check's message, empty when all pass. Size is checked only when writing.
std::string animationSettingsProblem(const AnimationSettings& s, bool checkSize);

inline constexpr const char* kAnimTiltRangeText = "Tilt x and y must be between 0 and 360 degrees.";
inline constexpr const char* kAnimNoTiltText = "Please enter a tilt for x (head over), y (sideways) or both.";
inline constexpr const char* kAnimTimeText = "Time must be between 1 and 120 seconds.";
inline constexpr const char* kAnimFpsText = "Frames per second must be between 1 and 50.";
inline constexpr const char* kAnimSizeText = "Size must be between 10 and 100 percent.";

// round(seconds x fps), at least 2 (a swing needs a way there and back).
int animationFrameCount(double seconds, int fps);

struct SwingOffset {
  double yaw = 0, pitch = 0;
};
// Frame i of n, phase 2 pi i / n: pitch = tiltX / 2 sin; yaw = tiltY / 2 (cos - 1) with both tilts
// (an ellipse starting and ending at the current view), else tiltY / 2 sin (a pendulum through it).
SwingOffset swingOffset(double tiltX, double tiltY, int frame, int frames);

// Milliseconds from the start after which frame i has been shown long enough: round((i+1) 1000 / fps).
long long frameDeadlineMs(int frame, int fps);

// The GIF delay in hundredths of a second: round(100 / fps), at least 2 (browsers slow shorter
// delays down to 10).
int animationGifDelay(int fps);

struct FrameSize {
  int width = 0, height = 0;
};
// The GL area scaled by sizePercent / 100 and rounded down to even numbers (H.264 in 4:2:0 needs
// even sizes), at least 2 each.
FrameSize captureFrameSize(int areaWidth, int areaHeight, int sizePercent);

// A number for a file name: at most two decimals, no trailing zeros, "." replaced by "p" (2.5 -> 2p5).
std::string nameNumber(double v);

// What the proposed file name is made from: the camera, the sliders and the display settings.
struct AnimationNameParts {
  std::string prefix = "qn";
  double pitch = 0, yaw = 0, roll = 0;
  AnimationSettings settings;
  int height = 40, shade = 20, relief = 3, perspective = 25, smoothing = 0;
  bool cloudMode = false;
  double edge = 3;
  bool anaglyph = false;
  std::string stereoAngleText = "3";
  bool swapEyes = false;
};
// The proposed name without extension.
std::string proposedAnimationName(const AnimationNameParts& p);

enum class AnimationFormat { Gif, Mp4, PngSequence };
// By the file's extension, case-insensitive: ".mp4", ".png", anything else GIF.
AnimationFormat animationFormatFor(std::string_view path);
// The extension of file type 1..3 of the save dialog (".gif", ".mp4", ".png").
std::string animationExtension(AnimationFormat format);
// `path` with its extension (after the last "." of the file name part) replaced by `extension`.
std::string withExtension(std::string_view path, std::string_view extension);

// "frame_0001.png" for frame 0.
std::string animationFrameName(int frame);

// ffmpeg's arguments (no program name, no shell): read the numbered frames at fps, write H.264 in
// yuv420p, overwriting `output`.
std::vector<std::string> ffmpegArguments(int fps, const std::string& frameFolder, const std::string& output);

// The message when ffmpeg cannot be found.
std::string ffmpegMissingText();
// "ffmpeg reported an error (exit code N)."
std::string ffmpegExitText(int code);
inline constexpr const char* kFfmpegStartText = "Could not start ffmpeg.";

// The logo drawn over animation frames as a 256 x 256 RGBA texture (rows top first) from an RGBA
// picture with straight alpha: premultiplied, resampled bilinearly (source = (target + 0.5) x size /
// 256 - 0.5, at least 0, lower neighbour at most size - 2), and divided by alpha again, so the
// transparent surroundings do not darken the logo's edges. Alpha up to 0.001 gives four zeros.
std::vector<unsigned char> logoTexturePixels(const unsigned char* rgba, int width, int height, std::size_t stride);
inline constexpr int kLogoTextureSize = 256;

}  // namespace qx
