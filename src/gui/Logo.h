// The program's logo: a picture file in the data folder if present, else one painted in code.
#pragma once
#include <QPixmap>
#include <QString>

namespace qx::ui {

// The logo file's name, looked for in the per-user data folder.
inline constexpr const char* kLogoFileName = "quarnex_logo_2026-09_18prozent.png";

// The built-in logo: a square picture of the given side.
QPixmap builtInLogo(int side = 512);
// The logo file from `folder` when it exists and is readable with a width above 0, else the
// built-in logo.
QPixmap loadLogo(const QString& folder);

}  // namespace qx::ui
