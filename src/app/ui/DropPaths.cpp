/*
 * Collects the local paths of a drag's URLs, giving an empty list for null data or non-local URLs.
 */
#include "app/ui/DropPaths.h"

#include <QMimeData>
#include <QUrl>

namespace qx::ui {

QStringList droppedPaths(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

}  // namespace qx::ui
