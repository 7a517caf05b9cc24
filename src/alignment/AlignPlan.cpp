/*
 * Chooses the reference entry and the two outward chains that the align command runs.
 */
#include "alignment/AlignPlan.h"

namespace qx {

int FindAlignReference(const ImageList& list) {
  const int target = list.markedCount() / 2;
  int counted = 0;
  int i = list.count() - 1;
  for (; i >= 0; --i) {
    if (list.marked(i)) ++counted;
    if (counted >= target) break;
  }
  // Example: with five entries all marked the target is 2, the walk stops at 3, and 2, the middle
  // entry, is returned.
  return i >= 0 ? i - 1 : -1;
}

AlignChains BuildAlignChains(const ImageList& list, int reference) {
  AlignChains chains;
  for (int i = reference - 1; i >= 0; --i)
    if (list.marked(i)) chains.upper.push_back({i, list.name(i)});
  for (int i = reference + 1; i < list.count(); ++i)
    if (list.marked(i)) chains.lower.push_back({i, list.name(i)});
  return chains;
}

}  // namespace qx
