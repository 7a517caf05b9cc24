// The image list: the file names of one folder, each marked or not, and the group-box caption.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace qx {

// One entry of the list: a file name and its mark. The name is kept as it was listed; the commands
// use at most its first ImageList::kMaxNameLength characters (fileName()).
struct ListEntry {
  std::string name;
  bool marked = false;

  std::string fileName() const;
  bool operator==(const ListEntry&) const = default;
};

// Prints `"name" (marked)` / `"name" (not marked)`, so failed comparisons read well.
std::ostream& operator<<(std::ostream& out, const ListEntry& entry);

// The list holds files only. Before any file is added the window shows a placeholder text
// instead ("Please add image(s)"); the list remembers that state (showsPlaceholder) but the
// text itself belongs to the window. A list emptied by a command shows nothing.
//
// The marked count is kept by the list itself, so every mutation leaves markedCount() current.
// Likewise every mutation that changes the marked entries tells the list's owner (the listener
// given to the constructor), so state made of them cannot outlive them, whichever command, key or
// click changed them.
class ImageList {
 public:
  // Names and folders are UTF-8; limits count characters, not bytes.
  static constexpr std::size_t kMaxNameLength = 249;
  // True when `name` fits that limit whole. A longer name is refused when files are added (with
  // nameTooLongMessage), never cut: the cut name would be another file, or none.
  static bool nameFits(const std::string& name);
  static std::string nameTooLongMessage(const std::string& name);

  // What a change did to the marked entries: which entries are marked (an entry marked or
  // unmarked, a marked entry added, removed or renamed), or only the order they stand in.
  enum class MarksChange { Set, Order };
  using MarksListener = std::function<void(MarksChange)>;

  ImageList() = default;
  explicit ImageList(MarksListener listener) : listener_(std::move(listener)) {}
  // The listener belongs to the list's owner, not to its entries: a copy starts without one, and
  // a list assigned to keeps its own (and hears of the new entries as a change).
  ImageList(const ImageList& other) = default;
  ImageList& operator=(const ImageList& other);

  int count() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  // True between showPlaceholder() and the next change that adds or clears entries.
  bool showsPlaceholder() const { return placeholder_; }

  const ListEntry& entry(int i) const { return entries_.at(static_cast<std::size_t>(i)); }
  std::string name(int i) const { return entry(i).fileName(); }
  bool marked(int i) const { return entry(i).marked; }
  const std::vector<ListEntry>& entries() const { return entries_; }
  int markedCount() const { return markedCount_; }

  // `isNewEntry`: true when no entry is listed under the candidate's name (its first 249
  // characters); marks do not matter. The whole name must match: a listed "a.tiff" must not keep
  // "a.tif" out of the list.
  bool isNewEntry(const std::string& candidateName) const;

  void clear();             // no entries, nothing selected, no placeholder
  void showPlaceholder();   // no entries; the window shows the text of an empty list
  // Adding an entry ends the placeholder.
  void append(ListEntry entry);
  void insert(int position, ListEntry entry);  // position clamped to 0..count
  void replace(int i, ListEntry entry);
  void remove(int i);
  void setMarked(int i, bool marked);
  void flipMark(int i);

  // "Reverse order of images": swaps entry i with entry count-1-i.
  void reverse();
  void markAll();
  void toggleMarks();
  // Removes every marked entry (from the last to the first); files are not touched.
  void removeMarked();
  // Unmarked entries first, then marked ones (the order the list's "[_] " / "[X] " texts always
  // sorted in); within each, names case-insensitively with symbols before digits before letters,
  // ties by the exact bytes so the order is always the same. Stable.
  void sortEntries();
  static bool nameLess(const std::string& a, const std::string& b);

  std::vector<int> markedIndices() const;
  std::vector<std::string> markedNames() const;
  // Number of marked entries from 0 to `index` inclusive (the image's rank among the marked ones).
  int markedUpTo(int index) const;

  // The selected entry (-1: none). Kept inside 0..count-1 by the mutators.
  int selected() const { return selected_; }
  void select(int i);

  // `listCaption`: "0 file(s)" for an empty list, else
  // MarkedCount + "/" + unmarked + " [X]/[_] files in: " + shortened folder.
  std::string caption(const std::string& currentFolder) const;
  // The folder as the caption shows it: above 50 characters the first 20 + "..." + the 30 that end
  // one character before the end.
  static std::string shortenFolder(const std::string& folder);

 private:
  // Holds the listener without copying it (see the copy constructor).
  struct Listener {
    MarksListener call;
    Listener() = default;
    Listener(MarksListener f) : call(std::move(f)) {}
    Listener(const Listener&) {}
    Listener& operator=(const Listener&) { return *this; }
  };

  void clampSelection();
  void marksChanged(MarksChange change) const;
  std::vector<std::string> markedOrder() const;

  Listener listener_;
  std::vector<ListEntry> entries_;
  int markedCount_ = 0;
  int selected_ = -1;
  bool placeholder_ = false;
};

}  // namespace qx
