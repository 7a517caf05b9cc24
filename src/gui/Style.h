// The program's look: Fusion with a dark slate-grey palette.
#pragma once

class QApplication;

namespace qx::ui {

// Applies the style and palette to the whole application; call once before the windows exist.
void applySlateGreyStyle(QApplication& app);

}  // namespace qx::ui
