// Connects the retouch and drawing tools, their dialogs and the picture windows (once, at start-up).
#pragma once
#include "gui/ProgramContext.h"

namespace qx {
class Host;
}

namespace qx::ui {

void connectRetouchTools(ProgramWindows& w, qx::Session& session, qx::Host& host);

}  // namespace qx::ui
