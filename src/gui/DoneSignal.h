// The "job done" sound: the system beep, then four rising sine tones.
#pragma once

namespace qx::ui {

// System beep, then 440 Hz 150 ms, 550 Hz 150 ms, 660 Hz 150 ms and 880 Hz 500 ms. Returns at
// once; the tones play in the background. Silent when there is no audio output.
void PlayDoneSignal();

}  // namespace qx::ui
