// The colour behind the model or cloud ("Background:" list) and which entry the list starts with.
#pragma once
#include <cstdint>

#include "views3d/Views3dFields.h"  // Rgb

namespace qx {

struct ReliefModel;

// The grey the window falls back to where there is no stack background.
inline constexpr Rgb kMidGrey{128, 128, 128};

// The list's entries in order.
enum class ViewBackground { StackBackground = 0, Grey = 1, White = 2, Black = 3, DialogColour = 4 };

// The clear colour, each channel 0..1.
struct ClearColour {
  float r = 0.5f, g = 0.5f, b = 0.5f;
};

// Model mode: stack background = the mean stack-background colour of the model's background grid
// points (grey 128 when there are none); grey 128, white, black, or the 3D views dialog's colour.
ClearColour modelClearColour(ViewBackground choice, const ReliefModel& model, Rgb dialogColour);
// Cloud mode: stack background = the cloud's stack-background colour.
ClearColour cloudClearColour(ViewBackground choice, Rgb cloudBackground, Rgb dialogColour);

// The list's entry when a model is shown. `keepChoice`: a model was shown before and the window was
// not in cloud mode; then only "Stack background" without a usable picture changes, to "Grey".
// Otherwise the dialog's colour when its background is "Colour", else "Stack background" with a
// usable picture or "Grey" without.
ViewBackground modelBackgroundChoice(bool keepChoice, ViewBackground current, bool stackBackgroundUsable,
                                     bool dialogUsesColour);
// The list's entry when a cloud is shown; `cameraStays`: the list keeps `current`.
ViewBackground cloudBackgroundChoice(bool cameraStays, ViewBackground current, bool dialogUsesColour);

}  // namespace qx
