// Sorting of index permutations: the records stay where they are and an array of their indexes
// is reordered so that walking it visits the records in key order.
#pragma once

#include <QStringList>
#include <cstdint>
#include <functional>

enum TSortStability { ssUnstable, ssStable };
enum TSortOrder { soAscending, soDescending };

// Negative when the record of First goes first, 0 when equal, positive when Second goes first.
using TIndexCompare = std::function<int32_t(int32_t First, int32_t Second)>;

// Sorts the pairs (Indexes[i], Keys[i]) by the unsigned key. Stable sorts keep equal keys in their
// order (insertion sort up to 71 entries, merge sort above); unstable ones use quicksort.
// Descending order reverses the ascending result, equal keys included.
void SortCardinals(TSortStability Stability, TSortOrder Order, int32_t* Indexes, uint32_t* Keys, uint32_t Count);
// Stable merge sort of the indexes by Compare, called with index values. The work buffer is kept
// between calls (up to 262144 entries) so that repeated sorts allocate nothing. Main thread only.
void SortIndexes(int32_t* Indexes, int32_t Count, const TIndexCompare& Compare, TSortOrder Order);
// Stable sort of the indexes by Strings[index], compared case-sensitively in the default locale
// with punctuation counted; an index outside Strings selects the empty text.
void SortStrings(int32_t* Indexes, const QStringList& Strings, int32_t Count, TSortOrder Order);
