// Which list entries the align command uses: the reference in the middle and the two chains
// that run outward from it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/ImageList.h"

namespace qx {

// One image of a chain: its list position and its name (the entry text from character 5).
struct ChainItem {
  std::int32_t idx = 0;
  std::string fname;
};
using ChainItems = std::vector<ChainItem>;

// Walks from the last entry upwards counting marked entries and stops after the step in which
// the count reaches MarkedCount / 2 (at least one step); the entry above the last one visited is
// the reference. With every entry marked that is the middle image (the upper of the two middle
// ones for an even count). The entry may be unmarked. Returns -1 when the walk leaves the list,
// which only happens with fewer than two marked entries.
int FindAlignReference(const ImageList& list);

struct AlignChains {
  ChainItems upper;  // marked entries above the reference, nearest first (towards index 0)
  ChainItems lower;  // marked entries below the reference, nearest first (towards the end)
};
AlignChains BuildAlignChains(const ImageList& list, int reference);

}  // namespace qx
