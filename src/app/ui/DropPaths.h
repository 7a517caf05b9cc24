// The files and folders of a drag, as the windows that take dropped files read them.
#pragma once
#include <QStringList>

class QMimeData;

namespace qx::ui {

// The local paths of the drag's URLs (files and folders); empty when it carries none (a text, a
// picture from a browser ...).
QStringList droppedPaths(const QMimeData* data);

}  // namespace qx::ui
