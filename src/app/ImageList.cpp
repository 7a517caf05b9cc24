/*
 * Keeps the listed entries in a vector together with a running marked count, the selected index
 * and the placeholder flag. Every mutator keeps the count current. Each change to which entries
 * are marked calls the owner's listener with MarksChange::Set, and a change to only their order
 * calls it with MarksChange::Order; the call comes after the entries are updated. Name limits and
 * the shortened folder count UTF-8 characters by skipping continuation bytes. Sorting ranks
 * unmarked entries before marked ones and compares names through a per-byte collation key.
 */
#include "app/ImageList.h"

#include <algorithm>
#include <ostream>

namespace qx {

namespace {
// Names and folders are UTF-8 and the limits count characters, not bytes: a byte count would
// cut a multi-byte character in two and shorten names that are within the limit.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts every byte that starts a character: with "é" taking two bytes, "café" is 5 bytes and 4
// characters.
std::size_t characterCount(const std::string& text) {
  std::size_t n = 0;
  for (char c : text)
    if (!isContinuationByte(c)) ++n;
  return n;
}

// Byte offset of character `index` (text.size() when the text has fewer characters).
std::size_t byteOffsetOf(const std::string& text, std::size_t index) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isContinuationByte(text[i])) continue;
    if (chars == index) return i;
    ++chars;
  }
  return text.size();
}

// `count` characters from character `first` on.
std::string characters(const std::string& text, std::size_t first, std::size_t count) {
  // Both ends are found as character offsets, so a cut never splits a multi-byte sequence; a count
  // past the end simply stops at the text's end.
  const std::size_t begin = byteOffsetOf(text, first);
  const std::size_t end = byteOffsetOf(text, first + count);
  return text.substr(begin, end - begin);
}
}  // namespace

// The name fits when cutting it to kMaxNameLength characters changes nothing.
bool ImageList::nameFits(const std::string& name) { return characters(name, 0, kMaxNameLength) == name; }

std::string ImageList::nameTooLongMessage(const std::string& name) {
  return name + ": the file name is longer than " + std::to_string(kMaxNameLength) +
         " characters; rename the file to add it to the list.";
}

// Returns the stored name cut to kMaxNameLength characters; a name that fits comes back whole.
std::string ListEntry::fileName() const { return characters(name, 0, ImageList::kMaxNameLength); }

std::ostream& operator<<(std::ostream& out, const ListEntry& entry) {
  return out << '"' << entry.name << (entry.marked ? "\" (marked)" : "\" (not marked)");
}

// listener_ is not assigned, so this list keeps its own listener. That listener hears of the
// change when either the old or the new entries had marks.
ImageList& ImageList::operator=(const ImageList& other) {
  if (this == &other) return *this;
  const bool hadMarks = markedCount_ > 0;
  entries_ = other.entries_;
  markedCount_ = other.markedCount_;
  selected_ = other.selected_;
  placeholder_ = other.placeholder_;
  if (hadMarks || markedCount_ > 0) marksChanged(MarksChange::Set);
  return *this;
}

void ImageList::marksChanged(MarksChange change) const {
  if (listener_.call) listener_.call(change);
}

std::vector<std::string> ImageList::markedOrder() const {
  std::vector<std::string> names;
  for (const ListEntry& e : entries_)
    if (e.marked) names.push_back(e.name);
  return names;
}

bool ImageList::isNewEntry(const std::string& candidateName) const {
  // The candidate is cut to the name limit first and then compared with each stored name exactly,
  // so "a.tif" and "a.tiff" stay distinct.
  const std::string name = characters(candidateName, 0, kMaxNameLength);
  for (const ListEntry& e : entries_)
    if (e.name == name) return false;
  return true;
}

void ImageList::clear() {
  const bool hadMarks = markedCount_ > 0;
  entries_.clear();
  markedCount_ = 0;
  selected_ = -1;
  placeholder_ = false;
  // Notifies only when marks existed, since clearing an unmarked list leaves the marked set
  // unchanged.
  if (hadMarks) marksChanged(MarksChange::Set);
}

void ImageList::showPlaceholder() {
  clear();
  placeholder_ = true;
}

void ImageList::append(ListEntry entry) { insert(count(), std::move(entry)); }

void ImageList::insert(int position, ListEntry entry) {
  // Out-of-range positions are clamped: -3 inserts at the front, and count()+5 appends.
  position = std::clamp(position, 0, count());
  if (entry.marked) ++markedCount_;
  entries_.insert(entries_.begin() + position, std::move(entry));
  placeholder_ = false;
  // Keeps the same entry selected: with entry 2 selected, inserting at 1 moves the selection to 3,
  // while inserting after it leaves it alone.
  if (selected_ >= position) ++selected_;
  if (entries_[static_cast<std::size_t>(position)].marked) marksChanged(MarksChange::Set);
}

void ImageList::replace(int i, ListEntry entry) {
  ListEntry& e = entries_.at(static_cast<std::size_t>(i));
  // Counts as a marks change when either side is marked and the name or mark differs, which covers
  // renaming a marked entry. The count is adjusted by the difference of the two marks.
  const bool changesMarks = (e.marked || entry.marked) && !(e == entry);
  markedCount_ += (entry.marked ? 1 : 0) - (e.marked ? 1 : 0);
  e = std::move(entry);
  if (changesMarks) marksChanged(MarksChange::Set);
}

void ImageList::remove(int i) {
  const bool wasMarked = entries_.at(static_cast<std::size_t>(i)).marked;
  if (wasMarked) --markedCount_;
  entries_.erase(entries_.begin() + i);
  // Removing an entry before the selection shifts the selection down. Removing the selected entry
  // leaves the index on the next entry, or clampSelection moves it to the new last one.
  if (selected_ > i) --selected_;
  clampSelection();
  if (wasMarked) marksChanged(MarksChange::Set);
}

void ImageList::setMarked(int i, bool marked) {
  ListEntry& e = entries_.at(static_cast<std::size_t>(i));
  // An unchanged mark returns before counting or notifying, so markAll notifies once for each
  // entry it actually changes.
  if (e.marked == marked) return;
  e.marked = marked;
  markedCount_ += marked ? 1 : -1;
  marksChanged(MarksChange::Set);
}

void ImageList::flipMark(int i) { setMarked(i, !marked(i)); }

void ImageList::reverse() {
  if (count() > 1) std::reverse(entries_.begin(), entries_.end());
  // With fewer than two marked entries their relative order cannot change, so no notice is sent.
  if (markedCount_ > 1) marksChanged(MarksChange::Order);
}

void ImageList::markAll() {
  for (int i = 0; i < count(); ++i) setMarked(i, true);
}

void ImageList::toggleMarks() {
  for (int i = 0; i < count(); ++i) flipMark(i);
}

void ImageList::removeMarked() {
  // Walks from the end so that removing entry i does not shift the indices still to be visited.
  for (int i = count() - 1; i >= 0; --i)
    if (entries_[i].marked) remove(i);
}

namespace {
// Collation rank of one byte: blanks and symbols first, then digits, then letters without case,
// then non-ASCII bytes (UTF-8 sequences keep their byte order).
int collationKey(unsigned char c) {
  // Worked ranks: '_' (0x5F) gives 0x15F, '5' gives 0x235, and 'X' folds to 'x' and gives 0x378,
  // so "_a" < "5a" < "Xa".
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  if (c >= 'a' && c <= 'z') return 0x300 + c;
  if (c >= '0' && c <= '9') return 0x200 + c;
  if (c >= 0x80) return 0x400 + c;
  return 0x100 + c;
}
}  // namespace

bool ImageList::nameLess(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ka = collationKey(static_cast<unsigned char>(a[i]));
    const int kb = collationKey(static_cast<unsigned char>(b[i]));
    if (ka != kb) return ka < kb;
  }
  // When one name is a prefix of the other, the shorter comes first: "img" sorts before "img2".
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // equal without case: upper case first, so the order is total
}

void ImageList::sortEntries() {
  // The marked names in list order are kept so that an Order notice is sent only when sorting
  // moved marked entries relative to each other.
  const std::vector<std::string> before = markedOrder();
  // The list once sorted its texts "[_] name" / "[X] name", where the mark's '_' (a symbol) ranks
  // before its 'X' (a letter); users know that order, so it stays.
  std::stable_sort(entries_.begin(), entries_.end(), [](const ListEntry& a, const ListEntry& b) {
    // Returns true when a is unmarked and b is marked, putting every unmarked entry first.
    if (a.marked != b.marked) return !a.marked;
    return nameLess(a.name, b.name);
  });
  if (markedOrder() != before) marksChanged(MarksChange::Order);
}

std::vector<int> ImageList::markedIndices() const {
  std::vector<int> out;
  for (int i = 0; i < count(); ++i)
    if (entries_[i].marked) out.push_back(i);
  return out;
}

std::vector<std::string> ImageList::markedNames() const {
  std::vector<std::string> out;
  for (const ListEntry& e : entries_)
    if (e.marked) out.push_back(e.fileName());
  return out;
}

// With marks at 0, 2 and 3, index 2 gives 2; an index past the end counts the whole list.
int ImageList::markedUpTo(int index) const {
  int n = 0;
  for (int i = 0; i <= index && i < count(); ++i)
    if (entries_[i].marked) ++n;
  return n;
}

void ImageList::select(int i) {
  selected_ = i;
  clampSelection();
}

void ImageList::clampSelection() {
  if (entries_.empty()) selected_ = -1;
  else if (selected_ >= count()) selected_ = count() - 1;
  else if (selected_ < -1) selected_ = -1;
}

std::string ImageList::shortenFolder(const std::string& folder) {
  const std::size_t n = characterCount(folder);
  if (n <= 50) return folder;
  // A 60-character folder keeps characters 0 to 19, then "...", then characters 29 to 58, giving
  // 53 characters with the last one dropped.
  return characters(folder, 0, 20) + "..." + characters(folder, n - 31, 30);
}

std::string ImageList::caption(const std::string& currentFolder) const {
  if (empty()) return "0 file(s)";
  // For 3 marked entries out of 8 this gives "3/5 [X]/[_] files in: " followed by the shortened
  // folder.
  return std::to_string(markedCount_) + "/" + std::to_string(count() - markedCount_) +
         " [X]/[_] files in: " + shortenFolder(currentFolder);
}

}  // namespace qx
