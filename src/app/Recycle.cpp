/*
 * Moves a file into a freedesktop.org trash by renaming it, never by copying. moveToTrash resolves
 * the path and chooses the home trash when it is on the file's device; otherwise it uses a trash
 * on the file's own mount, found by topDirectory and topDirTrash. It then reserves a free name by
 * exclusively creating a ".trashinfo" file before renaming the file into "files". Any failure
 * returns false with a reason through fail and leaves the file in place, and RecycleFile wraps
 * this with an information box.
 */
#include "app/Recycle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "app/FileNames.h"

namespace qx {

namespace {

namespace fs = std::filesystem;

// Percent-encodes every byte outside letters, digits and "-_.!~*'()/" with upper-case hex, so a
// space becomes "%20". Slashes stay, so the path keeps its structure.
std::string escapePath(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("-_.!~*'()/", c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool makeDir(const std::string& dir) {
  // A new folder is private (0700). An existing path counts only when it is a real folder, since
  // lstat rejects a symbolic link in its place. errno is read before lstat can change it.
  if (::mkdir(dir.c_str(), 0700) == 0) return true;
  struct stat st {};
  return errno == EEXIST && ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string homeTrash() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string dataHome;
  // XDG_DATA_HOME is used only when it is absolute. Otherwise HOME must be absolute; without it
  // there is no home trash and the result is empty.
  if (xdg && xdg[0] == '/') {
    dataHome = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    dataHome = std::string(home) + "/.local/share";
  }
  std::error_code ec;
  // Errors are ignored here; makeDir in moveToTrash decides whether the trash is usable.
  fs::create_directories(dataHome, ec);
  return withTrailingSeparator(dataHome) + "Trash";
}

// The mount point holding `dir`: the last ancestor still on the same device.
std::string topDirectory(const std::string& dir, dev_t device) {
  fs::path p = fs::path(dir);
  // Stops at the root, where the parent is the path itself, or at the first parent that is on
  // another device or cannot be stat'ed. With a disk mounted at /media/disk, "/media/disk/pics"
  // gives "/media/disk".
  while (p.has_parent_path() && p.parent_path() != p) {
    struct stat st {};
    if (::stat(p.parent_path().c_str(), &st) != 0 || st.st_dev != device) break;
    p = p.parent_path();
  }
  return p.string();
}

// A trash folder on the file system of `topdir` that the user may use, or empty.
std::string topDirTrash(const std::string& topdir) {
  const std::string uid = std::to_string(::getuid());
  const std::string shared = withTrailingSeparator(topdir) + ".Trash";
  struct stat st {};
  // The shared ".Trash" must be a real folder with the sticky bit set before a per-user subfolder
  // in it is used.
  if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
    const std::string mine = shared + "/" + uid;
    if (makeDir(mine)) return mine;
  }
  const std::string own = withTrailingSeparator(topdir) + ".Trash-" + uid;
  // The fallback ".Trash-uid" must be owned by the user, so a folder of that name made by someone
  // else is refused.
  if (makeDir(own) && ::lstat(own.c_str(), &st) == 0 && st.st_uid == ::getuid()) return own;
  return {};
}

std::string deletionDate() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  // Local time in the form year-month-dayThour:minute:second with no time zone; the 19 characters
  // fit the buffer.
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  return buf;
}

// Lets callers write `return fail(...)`; it stores the reason only when a pointer was given.
bool fail(std::string* reason, const std::string& why) {
  if (reason) *reason = why;
  return false;
}

}  // namespace

bool moveToTrash(const std::string& path, std::string* reason) {
  std::error_code ec;
  // The path is made absolute and normalised, so the info file records a full path and folderPart
  // finds the real parent.
  const std::string full = fs::absolute(path, ec).lexically_normal().string();
  if (ec) return fail(reason, "bad path");
  struct stat file {};
  // lstat makes a symbolic link be trashed itself rather than its target; folders are refused.
  if (::lstat(full.c_str(), &file) != 0) return fail(reason, std::strerror(errno));
  if (S_ISDIR(file.st_mode)) return fail(reason, "is a folder");

  const std::string parentDir = folderPart(full);
  struct stat parent {};
  if (::stat(parentDir.c_str(), &parent) != 0) return fail(reason, std::strerror(errno));

  std::string trash = homeTrash();
  std::string recordedPath = full;
  struct stat trashStat {};
  const bool homeUsable = !trash.empty() && makeDir(trash) && ::stat(trash.c_str(), &trashStat) == 0;
  // The parent's device decides. The home trash is used only when it exists, or can be made, on
  // the same device, so the rename below can move the file.
  if (!homeUsable || trashStat.st_dev != parent.st_dev) {
    // A file on another file system goes to that file system's own trash, so it is moved, not
    // copied; its info records the path relative to the top folder.
    const std::string topdir = topDirectory(parentDir, parent.st_dev);
    trash = topDirTrash(topdir);
    if (trash.empty()) return fail(reason, "no trash folder on this file system");
    recordedPath = fs::path(full).lexically_relative(topdir).string();
  }
  const std::string filesDir = trash + "/files";
  const std::string infoDir = trash + "/info";
  // Both subfolders must exist before any name is tried.
  if (!makeDir(filesDir) || !makeDir(infoDir)) return fail(reason, "cannot create the trash folders");

  const std::string name = fileNamePart(full);
  const std::string stem = withoutExtension(name);
  const std::string ext = name.substr(stem.size());
  // The name itself is tried first, then stem.2.ext, stem.3.ext and so on; with stem "a" and
  // extension ".jpg" the second try is "a.2.jpg". At most 9999 names are tried.
  for (int n = 1; n < 10000; ++n) {
    const std::string candidate = n == 1 ? name : stem + "." + std::to_string(n) + ext;
    const std::string infoPath = infoDir + "/" + candidate + ".trashinfo";
    // Creating the info file exclusively reserves the name against other programs trashing now.
    const int fd = ::open(infoPath.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
      // Another info file of this name already exists, so the next number is tried. Any other open
      // error ends the attempt.
      if (errno == EEXIST) continue;
      return fail(reason, std::strerror(errno));
    }
    const std::string target = filesDir + "/" + candidate;
    struct stat existing {};
    // A file already in "files" under this name also blocks it, even without an info file; the
    // reservation is undone and the next number tried.
    if (::lstat(target.c_str(), &existing) == 0) {
      ::close(fd);
      ::unlink(infoPath.c_str());
      continue;
    }
    const std::string info =
        "[Trash Info]\nPath=" + escapePath(recordedPath) + "\nDeletionDate=" + deletionDate() + "\n";
    const bool written = ::write(fd, info.data(), info.size()) == static_cast<ssize_t>(info.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(full.c_str(), target.c_str()) != 0) {
      // errno is copied before unlink can change it. The info file is removed so that no record
      // points at a file that was not moved.
      const std::string why = std::strerror(errno);
      ::unlink(infoPath.c_str());
      return fail(reason, why);
    }
    return true;
  }
  return fail(reason, "too many files of this name in the trash");
}

bool RecycleFile(Host& host, const std::string& path) {
  if (moveToTrash(path)) return true;
  host.information("File " + path + " could not be recycled.");
  return false;
}

}  // namespace qx
