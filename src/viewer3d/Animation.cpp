/*
 * Turns the animation dialog's texts into checked settings and derives what a swing recording
 * needs from them: the frame count, the yaw and pitch offsets per frame, the display deadlines,
 * the GIF delay, an even capture size, a descriptive file name, the output format and extension,
 * the frame file names and the encoder's arguments, plus a resampled logo texture. No function
 * keeps state. A caller reads the fields, refuses settings for which animationSettingsProblem
 * returns text, then steps swingOffset and frameDeadlineMs from frame 0 up to animationFrameCount.
 */
#include "viewer3d/Animation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "imaging/Arith.h"

namespace qx {
namespace {

// Strips whitespace of any kind at both ends; the cast to unsigned char keeps bytes above 127 from
// reaching isspace as negative values.
std::string trimmed(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return std::string(t);
}

// "," becomes "." and one leading "+" is dropped, since from_chars rejects it; empty text,
// trailing characters ("2x"), out-of-range values and "inf" or "nan" all give the fallback.
// Example: " +2,5 " becomes "2.5", which reads as 2.5.
double readDecimal(std::string_view text, double fallback) {
  std::string t = trimmed(text);
  std::replace(t.begin(), t.end(), ',', '.');
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  double v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return fallback;
  return v;
}

// Trimming and "+" handling match readDecimal, but commas are not replaced, so "10,0" or "10.5"
// stop early and give the fallback, as does a value too large for int.
int readInteger(std::string_view text, int fallback) {
  std::string t = trimmed(text);
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  int v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return fallback;
  return v;
}

}  // namespace

// Each field falls back on its own, so one unreadable field leaves the others as typed.
AnimationSettings readAnimationFields(const AnimationFieldTexts& t) {
  AnimationSettings s;
  s.tiltX = readDecimal(t.tiltX, 15);
  s.tiltY = readDecimal(t.tiltY, 15);
  s.seconds = readDecimal(t.time, 8);
  s.fps = readInteger(t.fps, 10);
  s.sizePercent = readInteger(t.size, 50);
  return s;
}

std::string animationSettingsProblem(const AnimationSettings& s, bool checkSize) {
  // Both ends are inclusive, so 0 and 360 pass; a NaN fails both comparisons.
  const auto tiltOk = [](double v) { return v >= 0 && v <= 360; };
  if (!tiltOk(s.tiltX) || !tiltOk(s.tiltY)) return kAnimTiltRangeText;
  // Checks run in order and only the first failure is returned, so a tilt of -5 reports the range
  // message, not this one.
  if (s.tiltX == 0 && s.tiltY == 0) return kAnimNoTiltText;
  if (s.seconds < 1 || s.seconds > 120) return kAnimTimeText;
  if (s.fps < 1 || s.fps > 50) return kAnimFpsText;
  // With checkSize false a size of 5 passes.
  if (checkSize && (s.sizePercent < 10 || s.sizePercent > 100)) return kAnimSizeText;
  return {};
}

// Example: 8 s at 10 fps gives 80 frames; 1 s at 1 fps gives 1, which is raised to 2.
int animationFrameCount(double seconds, int fps) { return std::max(2, roundHalfEven(seconds * fps)); }

SwingOffset swingOffset(double tiltX, double tiltY, int frame, int frames) {
  // The phase runs from 0 to just below 2 pi, so the last frame stops one step short of the start
  // and frame 0 closes the loop; `frames` must not be 0. Example: frame 20 of 80 gives pi / 2, so
  // pitch = tiltX / 2.
  const double phase = 2 * std::numbers::pi * frame / frames;
  SwingOffset o;
  o.pitch = tiltX / 2 * std::sin(phase);
  // With tiltY 15 at phase pi, yaw is -15 when both tilts are positive but 0 when tiltX is 0; with
  // tiltY 0, yaw stays 0 in both branches.
  o.yaw = (tiltX > 0 && tiltY > 0) ? tiltY / 2 * (std::cos(phase) - 1) : tiltY / 2 * std::sin(phase);
  return o;
}

// Example: at 10 fps frame 0 is due at 100 ms and frame 1 at 200 ms; fps must be positive.
long long frameDeadlineMs(int frame, int fps) { return roundHalfEven64((frame + 1) * 1000.0 / fps); }

// Example: 10 fps gives 10, 30 fps gives round(3.33) = 3, 50 fps gives 2.
int animationGifDelay(int fps) { return std::max(2, roundHalfEven(100.0 / fps)); }

FrameSize captureFrameSize(int areaWidth, int areaHeight, int sizePercent) {
  const auto scaled = [sizePercent](int v) {
    // Widened to long long so v x sizePercent cannot overflow int; the division truncates.
    // Example: 1003 at 50 % gives 501, then 500 after the even step.
    const int s = static_cast<int>(static_cast<long long>(v) * sizePercent / 100);
    return std::max(2, s - s % 2);
  };
  return {scaled(areaWidth), scaled(areaHeight)};
}

std::string nameNumber(double v) {
  // Rounds to hundredths first, so 2.499 gives 2.5 and then "2p5"; a result of -0 fails no test,
  // but r == 0 swaps it for 0.0 so the text is not "-0".
  const double r = roundHalfEven64(v * 100) / 100.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", r == 0 ? 0.0 : r);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  std::replace(s.begin(), s.end(), '.', 'p');
  return s;
}

std::string proposedAnimationName(const AnimationNameParts& p) {
  const AnimationSettings& s = p.settings;
  // This part is always present. Example with the defaults and every camera angle at 0, the whole
  // name becomes "qn3Danim_x0_y0_z0_tilt15_8s_10fps_h40_d20_r3_persp25_edge3_s50".
  std::string n = p.prefix + "3Danim_x" + nameNumber(p.pitch) + "_y" + nameNumber(p.yaw) + "_z" + nameNumber(p.roll) +
                  "_tilt" + nameNumber(s.tiltY) + "_" + nameNumber(s.seconds) + "s_" + std::to_string(s.fps) + "fps" +
                  "_h" + std::to_string(p.height) + "_d" + std::to_string(p.shade) + "_r" + std::to_string(p.relief);
  if (s.tiltX != s.tiltY) n += "_tiltX" + nameNumber(s.tiltX);
  if (p.perspective != 100) n += "_persp" + std::to_string(p.perspective);
  // Smoothing is named only outside cloud mode; there "_holo" is written instead.
  if (!p.cloudMode && p.smoothing > 0) n += "_sm" + std::to_string(p.smoothing);
  if (p.cloudMode) n += "_holo";
  if (p.edge > 0) n += "_edge" + nameNumber(p.edge);
  if (p.anaglyph) {
    // The angle is read from its text with fallback 3, so an unreadable angle names as "_ana3".
    n += "_ana" + nameNumber(readDecimal(p.stereoAngleText, 3));
    if (p.swapEyes) n += "_swap";
  }
  if (s.sizePercent != 100) n += "_s" + std::to_string(s.sizePercent);
  return n;
}

namespace {
// Returns the lowercased extension with its dot, or empty when there is no dot or the last dot
// lies in a directory name ("a.b/c").
std::string lowerExtension(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string e(path.substr(dot));
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e;
}
}  // namespace

AnimationFormat animationFormatFor(std::string_view path) {
  const std::string e = lowerExtension(path);
  if (e == ".mp4") return AnimationFormat::Mp4;
  if (e == ".png") return AnimationFormat::PngSequence;
  // Since the extension is lowercased, ".MP4" selects Mp4; no extension at all gives GIF.
  return AnimationFormat::Gif;
}

std::string animationExtension(AnimationFormat format) {
  switch (format) {
    case AnimationFormat::Mp4: return ".mp4";
    case AnimationFormat::PngSequence: return ".png";
    default: return ".gif";
  }
}

std::string withExtension(std::string_view path, std::string_view extension) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.find_last_of('.');
  std::string_view stem = path;
  // Only a dot after the last separator counts, so "dir.v2/anim" keeps its whole text and gains
  // the extension. Example: "out/anim.gif" with ".mp4" gives "out/anim.mp4".
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) stem = path.substr(0, dot);
  return std::string(stem) + std::string(extension);
}

std::string animationFrameName(int frame) {
  char buf[32];
  // Numbered from 1 with four digits, the same pattern ffmpegArguments reads, so frames must be
  // written under these names into the folder passed there.
  std::snprintf(buf, sizeof buf, "frame_%04d.png", frame + 1);
  return buf;
}

std::vector<std::string> ffmpegArguments(int fps, const std::string& frameFolder, const std::string& output) {
  // "-y" lets the encoder overwrite an existing output without asking.
  return {"-y", "-framerate", std::to_string(fps), "-i", frameFolder + "/frame_%04d.png",
          "-c:v", "libx264", "-pix_fmt", "yuv420p", "-crf", "18", output};
}

// On this platform the encoder is the program "ffmpeg" (no ".exe") and the search path is PATH.
std::string ffmpegMissingText() {
  return "MP4 export needs ffmpeg (free, https://ffmpeg.org). Please put ffmpeg into the QUARNEX program "
         "folder (or into a folder on the PATH), or save as GIF / PNG sequence instead.";
}

std::string ffmpegExitText(int code) { return "ffmpeg reported an error (exit code " + std::to_string(code) + ")."; }

std::vector<unsigned char> logoTexturePixels(const unsigned char* rgba, int width, int height, std::size_t stride) {
  constexpr int S = kLogoTextureSize;
  std::vector<unsigned char> out(static_cast<std::size_t>(S) * S * 4, 0);
  // A null picture or an empty size yields a fully transparent texture instead of failing.
  if (!rgba || width < 1 || height < 1) return out;
  std::vector<double> pm(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // `stride` is the byte length of a source row and may exceed 4 x width.
      const unsigned char* p = rgba + y * stride + 4 * static_cast<std::size_t>(x);
      double* q = &pm[(static_cast<std::size_t>(y) * width + x) * 4];
      const double a = p[3] / 255.0;
      for (int c = 0; c < 3; ++c) q[c] = p[c] / 255.0 * a;
      q[3] = a;
    }
  struct Tap {
    int i0, i1;
    double f;
  };
  // Example: size 512 gives s = 0.5 x 2 - 0.5 = 0.5 for t = 0, so pixels 0 and 1 are mixed half
  // and half. With size 1 both neighbours clamp to pixel 0.
  const auto tap = [](int t, int size) {
    double s = (t + 0.5) * size / S - 0.5;
    if (s < 0) s = 0;
    int i0 = static_cast<int>(std::floor(s));
    i0 = std::max(0, std::min(i0, size - 2));
    const int i1 = std::min(i0 + 1, size - 1);
    return Tap{i0, i1, std::clamp(s - i0, 0.0, 1.0)};
  };
  for (int ty = 0; ty < S; ++ty) {
    const Tap vy = tap(ty, height);
    for (int tx = 0; tx < S; ++tx) {
      const Tap vx = tap(tx, width);
      const auto at = [&](int x, int y, int c) { return pm[(static_cast<std::size_t>(y) * width + x) * 4 + c]; };
      double v[4];
      for (int c = 0; c < 4; ++c) {
        const double top = at(vx.i0, vy.i0, c) * (1 - vx.f) + at(vx.i1, vy.i0, c) * vx.f;
        const double bottom = at(vx.i0, vy.i1, c) * (1 - vx.f) + at(vx.i1, vy.i1, c) * vx.f;
        v[c] = top * (1 - vy.f) + bottom * vy.f;
      }
      unsigned char* o = &out[(static_cast<std::size_t>(ty) * S + tx) * 4];
      // Skipped pixels keep the zeros they started with, which also avoids dividing by an alpha
      // near 0.
      if (v[3] <= 0.001) continue;
      // Dividing by alpha undoes the premultiplication: a premultiplied 0.25 at alpha 0.5 gives
      // back 0.5, i.e. 0.5 x 255.
      for (int c = 0; c < 3; ++c) o[c] = static_cast<unsigned char>(std::clamp(roundHalfEven(v[c] / v[3] * 255), 0, 255));
      o[3] = static_cast<unsigned char>(std::clamp(roundHalfEven(v[3] * 255), 0, 255));
    }
  }
  return out;
}

}  // namespace qx
