/*
 * Turns list names into file paths under the session's CurrentFolder and moves pictures in and out
 * through readImage and writeImage. Loading checks the name's ending and the 65535-pixel bound,
 * then records the picture's size and name in session.loaded. Saving derives a stem and an
 * extension, and reads and writes the naming fields under session.saved.lock so pool tasks can
 * save at the same time. The save-as extension "asis" is a pending choice:
 * settleOriginalSaveFormat or the first savePicture replaces it with a concrete extension.
 * saveResultAs borrows CurrentFolder for one save and restores it even when the save throws.
 */
#include "app/ImageFiles.h"

#include <mutex>

#include "app/FileNames.h"

namespace qx {

namespace {
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

bool isLoadableName(const std::string& path) {
  // Judged on the end of the file name: a ".jpg" earlier in the name or in a folder name must not
  // make an ordinary picture unloadable.
  const std::string name = toLowerAscii(fileNamePart(path));
  static const char* const kEndings[] = {".bmp", ".jpg", ".png", ".gif", ".dng", ".cr2", ".nef", ".jpeg", ".tif"};
  for (const char* e : kEndings)
    if (endsWith(name, e)) return true;
  // ".tif" ending one character before the end: ".tiff".
  return name.size() > 4 && endsWith(name.substr(0, name.size() - 1), ".tif");
}

void loadPicture(Session& session, const std::string& currentfile, Picture& bitmap) {
  const std::string name = fileNamePart(currentfile);
  const std::string full = session.currentFolder + name;
  if (!isLoadableName(full)) throw ImageError(full, "cannot load: not a supported picture type");
  session.loaded.gif = endsWith(toLowerAscii(name), ".gif");
  Picture picture = readImage(full, session.decodeLimits);
  // The recorded width and height are std::uint16_t, so this bound keeps the casts below exact.
  if (picture.width() > 65535 || picture.height() > 65535)
    throw ImageError(full, "cannot load: the picture is larger than 65535 pixels on a side");
  // The picture reaches `bitmap` only after both checks pass, so a failed read or an oversized
  // picture leaves the caller's bitmap unchanged.
  bitmap = std::move(picture);
  session.loaded.width = static_cast<std::uint16_t>(bitmap.width());
  session.loaded.height = static_cast<std::uint16_t>(bitmap.height());
  session.loaded.lastLoadedName = name;
}

// The first match wins in the order BMP, PNG, GIF, and the search looks anywhere in the
// lower-cased name: "a.png.tif" gives ".png", and "raw.cr2" falls through to ".jpg".
std::string saveExtensionFor(const std::string& currentfile) {
  const std::string lower = toLowerAscii(currentfile);
  if (lower.find(".bmp") != std::string::npos) return ".bmp";
  if (lower.find(".png") != std::string::npos) return ".png";
  if (lower.find(".gif") != std::string::npos) return ".gif";
  return ".jpg";
}

std::string originalSaveExtension(const std::string& firstName) {
  const std::string lower = toLowerAscii(firstName);
  auto has = [&](const char* s) { return lower.find(s) != std::string::npos; };
  // JPEG is tested first, so "x.bmp.jpg" yields ".jpg"; an empty name matches nothing and returns
  // empty.
  if (has(".jpg") || has(".mpo") || has(".jpeg")) return ".jpg";
  if (has(".bmp")) return ".bmp";
  if (has(".gif")) return ".gif";
  if (has(".png")) return ".png";
  return {};
}

void settleOriginalSaveFormat(Session& session) {
  std::lock_guard<std::mutex> guard(session.saved.lock);
  NamingState& naming = session.naming;
  // Acts only while Original is chosen and no concrete extension has been settled; any other
  // setting is left as it is.
  if (!naming.saveAsOriginal || naming.saveAsExtension != "asis") return;
  const std::vector<std::string> marked = session.list.markedNames();
  // Prefers the first marked entry, then the first listed one; an empty list gives an empty name,
  // which yields no extension, so the fallback below picks ".bmp".
  const std::string first = !marked.empty() ? marked.front() : (session.list.empty() ? "" : session.list.name(0));
  const std::string ext = originalSaveExtension(first);
  naming.saveAsExtension = ext.empty() ? ".bmp" : ext;
}

ImageFormat formatForExtension(const std::string& extension) {
  const std::string ext = toLowerAscii(extension);
  if (ext == ".gif") return ImageFormat::Gif;
  if (ext == ".png") return ImageFormat::Png;
  if (ext == ".jpg" || ext == ".jpeg") return ImageFormat::Jpeg;
  // ".bmp" and every unrecognised extension fall through to BMP.
  return ImageFormat::Bmp;
}

std::string savePicture(Session& session, const Picture& bitmap, const std::string& currentfile,
                        const SaveTarget& target) {
  // A folder in the name would write outside CurrentFolder; only the name counts. Its extension
  // (the text from the last ".") is removed where it first occurs, as the align chains expect
  // when they name their entries ("a.jpg_b.jpg" becomes "a_b.jpg" + the save-as extension).
  std::string stem = fileNamePart(currentfile);
  if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos)
    stem.erase(target.exactName ? dot : stem.find(stem.substr(dot)), stem.size() - dot);
  std::string path;
  std::string ext;
  {
    std::lock_guard<std::mutex> guard(session.saved.lock);
    // The first save under "asis" fixes the extension in the session, so later saves reuse it even
    // for names of other types.
    if (session.naming.saveAsExtension == "asis") session.naming.saveAsExtension = saveExtensionFor(currentfile);
    ext = session.naming.saveAsExtension;
    path = session.currentFolder + stem + ext;
    // The same file only where its extension names a format we write; a TIFF or raw picture
    // gets a copy in the save format beside it, as before.
    const std::string name = fileNamePart(currentfile);
    const std::size_t dot = name.rfind('.');
    const std::string own = dot == std::string::npos ? std::string() : toLowerAscii(name.substr(dot));
    // Only the five written types are overwritten in place. The path keeps the name's own case
    // while the lower-cased extension picks the encoder, so "IMG_7.JPG" is written as JPEG to that
    // same file.
    if (target.sameFile && (own == ".jpg" || own == ".jpeg" || own == ".png" || own == ".gif" || own == ".bmp")) {
      path = session.currentFolder + name;
      ext = own;
    }
  }
  if (bitmap.empty()) throw ImageError(path, "cannot save an empty picture");
  EncodeOptions options;
  options.jpegQuality = 90;
  options.pngCompression = 2;
  // The lock is not held while encoding, so two tasks write their files in parallel; only the
  // naming state above and the saved name below are shared.
  if (target.files)
    writeImage(bitmap, path, formatForExtension(ext), options, *target.files);
  else
    writeImage(bitmap, path, formatForExtension(ext), options);
  const std::string written = fileNamePart(path);
  {
    std::lock_guard<std::mutex> guard(session.saved.lock);
    session.saved.lastSavedName = written;
  }
  return written;
}

void setSaveAsOption(Session& session, const std::string& extension) {
  std::lock_guard<std::mutex> guard(session.saved.lock);
  session.naming.saveAsOriginal = extension == "asis";
  session.naming.saveAsExtension = extension;
}

bool declinesOverwrite(Host& host, const std::string& path) {
  if (!fileExists(path)) return false;
  return host.confirm("Overwrite existing file?", Buttons::YesNo) != Answer::Yes;
}

std::string saveResultAs(Session& session, Host& host, const Picture& picture, const std::string& chosenPath) {
  // An empty path from a cancelled dialog, or any text ordering at or below a single blank, writes
  // nothing.
  if (!(chosenPath > " ")) return {};
  if (declinesOverwrite(host, chosenPath)) return {};
  // savePicture always writes into CurrentFolder, so the chosen folder is put there for this one
  // call and the old folder is restored on both the normal and the exception path. The last save
  // folder stays set even when the save fails.
  const std::string keptFolder = session.currentFolder;
  const std::string folder = folderPart(chosenPath);
  session.naming.lastSaveFolder = folder;
  session.currentFolder = folder;
  std::string written;
  try {
    // Only the file-name part is passed; savePicture replaces its extension according to the
    // save-as setting.
    written = savePicture(session, picture, fileNamePart(chosenPath));
  } catch (...) {
    session.currentFolder = keptFolder;
    throw;
  }
  session.currentFolder = keptFolder;
  return written;
}

}  // namespace qx
