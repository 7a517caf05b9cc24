// The image list: entries "[X] name" / "[_] name" of one folder, the marks and the group-box caption.
#pragma once
#include <string>
#include <vector>

namespace qx {

// An entry is mark + file name: characters 1-4 are "[X] " (marked) or "[_] " (not marked); the
// second character alone decides. The name starts at character 5 and at most 249 characters of it
// are used. A list whose first entry does not begin with "[" only shows the placeholder text of an
// empty list; such lines are never files.
//
// The marked count is kept by the list itself, so every mutation leaves markedCount() current.
class ImageList {
 public:
  static constexpr std::size_t kMaxNameLength = 249;

  // "[X] " + name or "[_] " + name.
  static std::string entryText(bool marked, const std::string& name);
  static bool isMarkedEntry(const std::string& entry);       // second character is 'X'
  static std::string entryName(const std::string& entry);    // text from character 5, <= 249 chars
  static bool isFileEntry(const std::string& entry);         // begins with "["

  int count() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  // True when the list holds files (not empty and not the placeholder text).
  bool hasFiles() const { return !entries_.empty() && isFileEntry(entries_.front()); }

  const std::string& entry(int i) const { return entries_.at(static_cast<std::size_t>(i)); }
  std::string name(int i) const { return entryName(entry(i)); }
  bool marked(int i) const { return isMarkedEntry(entry(i)); }
  const std::vector<std::string>& entries() const { return entries_; }
  int markedCount() const { return markedCount_; }

  // `isNewEntry`: true when no entry carries the candidate's name (from character 5) at its own
  // character 5; the marks on either side do not matter. The whole name must match: a listed
  // "a.tiff" must not keep "a.tif" out of the list.
  bool isNewEntry(const std::string& candidate) const;

  void clear();             // no entries, nothing selected
  void showPlaceholder();   // the text of an empty list ("Please add image(s)")
  void append(const std::string& entry);
  void insert(int position, const std::string& entry);  // position clamped to 0..count
  void replace(int i, const std::string& entry);
  void remove(int i);
  void setMarked(int i, bool marked);
  void flipMark(int i);

  // "Reverse order of images": swaps entry i with entry count-1-i.
  void reverse();
  void markAll();
  void toggleMarks();
  // Removes every entry beginning with "[X] " (from the last to the first); files are not touched.
  void removeMarked();
  // Sorts the entry texts (mark included) case-insensitively, symbols before digits before
  // letters; ties fall back to the exact bytes so the order is always the same.
  void sortEntries();
  static bool entryLess(const std::string& a, const std::string& b);

  std::vector<int> markedIndices() const;
  std::vector<std::string> markedNames() const;
  // Number of marked entries from 0 to `index` inclusive (the image's rank among the marked ones).
  int markedUpTo(int index) const;

  // The selected entry (-1: none). Kept inside 0..count-1 by the mutators.
  int selected() const { return selected_; }
  void select(int i);

  // `listCaption`: "0 file(s)" for a list without files, else
  // MarkedCount + "/" + unmarked + " [X]/[_] files in: " + shortened folder.
  std::string caption(const std::string& currentFolder) const;
  // The folder as the caption shows it: above 50 characters the first 20 + "..." + the 30 that end
  // one character before the end.
  static std::string shortenFolder(const std::string& folder);

 private:
  void clampSelection();
  std::vector<std::string> entries_;
  int markedCount_ = 0;
  int selected_ = -1;
};

}  // namespace qx
