// Splits a range of rows into bands for the task pool (or runs it at once without a pool).
#pragma once
#include <algorithm>

#include "imaging/TaskPool.h"

namespace qx {

// Calls body(lo, hi) over [begin, end): in one piece without a pool, else in bands of at least
// `minRows` rows spread over the pool's workers. Callers keep each row's result independent of
// the band it falls in, so the output never depends on the worker count.
template <class Body>
void forRowBands(TaskPool* pool, int begin, int end, Body&& body, int minRows = 32) {
  const int n = end - begin;
  if (n <= 0) return;
  if (!pool || pool->workerCount() <= 1 || n < 2 * minRows) {
    body(begin, end);
    return;
  }
  const int bands = std::min((n + minRows - 1) / minRows, 4 * pool->workerCount());
  const int rows = (n + bands - 1) / bands;
  pool->parallelFor(0, bands, [&](int lo, int hi) {
    for (int b = lo; b < hi; ++b) {
      const int r0 = begin + b * rows, r1 = std::min(end, r0 + rows);
      if (r0 < r1) body(r0, r1);
    }
  });
}

}  // namespace qx
