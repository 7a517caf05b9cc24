// The 3D views dialog's state as the generator reads it: every field is kept as the text the user
// typed, because the file names are built from those texts and the angle fields are rewritten in
// place ("725" becomes "365"). The desktop dialog fills one of these from its controls;
// quarnex-cli fills it from its options.
#pragma once
#include <cstdint>
#include <string>

#include "views3d/Projection.h"

namespace qx {

enum class Views3dMethod { Projection, Hologram };
enum class HologramBasis { SharpAreas, TargetColour };  // rotate job 3 / job 4
enum class RotationAxis { X, Y, Z };

// "Images to be generated" with Stereo ticked.
enum class StereoLayout {
  Anaglyph,     // "Red-cyan  "
  TwoFiles,     // "[R]+[ L]"
  RockingGif,   // "Rocking gif"
  RL,           // "[RL]" (over/under with "[--]", live with "Interlaced")
  LR,           // "[LR]"
  RLR,          // "[RLR]"
  LRL,          // "[LRL]"
  Panel,        // combined panel R-L + L-R
};

// Depth given to background pixels with the "Mean" background.
enum class MeanBackgroundDepth { Mid, Bottom };

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The relief parameters window.
struct ReliefFields {
  std::string shadowIntensity = "80";   // "Shadow intensity (%)"
  std::string dotDensity = "70";        // "Dot density (%)"
  std::string structureOverlay = "40";  // "Structure overlay (%)"
};

// The hologram group of the dialog. Preference and patches are the main window's values
// (StackParameters::preference / patch) and are not repeated here.
struct HologramFields {
  HologramBasis basis = HologramBasis::SharpAreas;
  std::string filterRadius = "1";   // "Filter radius"
  std::string minContrast = "45";   // "Minimum contrast"
  Rgb target{0, 128, 0};            // "Click to select colour" (green)
  std::string tolerance = "20";     // "Tolerance"
  bool saveDepthMap = false;        // "Save depth map"
  bool exportLayers = false;        // "Export layers"
  std::string bunch = "1";          // "Bunch (images)", interactive only
};

struct Views3dFields {
  std::string zAxis = "40";         // "Length of Z axis " (% of image height)
  std::string seam = "1";           // "Enlarge pixel depth"
  std::string perspective = "0";    // "Perspective (%)"
  Views3dMethod method = Views3dMethod::Projection;
  bool interactive = true;          // "Interactive 3D"

  std::string x = "0", y = "0", z = "0";  // "3-D rotation parameters "
  bool stepwise = false;            // "Stepwise rotation"
  RotationAxis axis = RotationAxis::Y;
  std::string step = "1";           // "Feed rate"
  std::string repeats = "6";        // "Repeats"

  bool stereo = true;               // "Stereo"
  std::string viewingAngle = "3";   // "Viewing angle "
  std::string distance = "0";       // "Distance"
  bool relief = false;              // "Relief"
  ReliefFields reliefFields;

  StereoLayout layout = StereoLayout::Anaglyph;
  bool overUnder = false;           // "[--]", with RL / LR only
  bool interlaced = false;          // "Interlaced", with RL / LR only

  ProjectionBackground background = ProjectionBackground::Mean;  // "Mean" / "Colour"
  Rgb backgroundColour{192, 192, 192};                            // silver
  MeanBackgroundDepth meanDepth = MeanBackgroundDepth::Bottom;    // "Mid" / "Bottom"

  HologramFields hologram;
};

}  // namespace qx
