// Bilinear enlargement in place, bilinear resampling and the two-step resize for large factors.
#pragma once
#include "imaging/Picture.h"

namespace qx {

// Bilinear enlargement by `factor` of one channel (0 blue, 1 green, 2 red) of a 24-bit picture,
// inside the same picture: the map to be enlarged occupies the top-left part. Rows n run from
// H - 2 down to 0, columns i from 1 to W - 2 left to right; with y = n / f, fy = frac(n / f),
// x = i / f, fx = frac(i / f) the new value is
//   round((v(y,x)(1-fx) + v(y,x+1)fx)(1-fy) + (v(y+1,x)(1-fx) + v(y+1,x+1)fx)fy)
// where v reads the channel's current contents (so the first rows read values already enlarged).
// Row H - 1 and columns 0 and W - 1 keep their values. factor < 1 throws std::invalid_argument.
void EnlargeChannelInPlace(Picture& bitmap, int factor, int channel);

// The same on an 8-bit buffer (the single channel), same order and rounding.
void EnlargeInPlace(Grey8& bitmap, int factor);

// Bilinear resampling to newWidth x newHeight (same pixel format as the source). With
// sy = newHeight / (H - 1) and sx = newWidth / (W - 1), target (i, j) samples the source at
// (i / sy, j / sx); value = round((v00(1-fx) + v01 fx)(1-fy) + (v10(1-fx) + v11 fx)fy) per channel.
// A source of width or height 1 samples its only column or row. source and target may be the
// same object. A size of 0 or less gives an empty target.
void ResampleBilinear(const Picture& source, Picture& target, int newWidth, int newHeight);
void ResampleBilinear(const Grey8& source, Grey8& target, int newWidth, int newHeight);

// Resize with an intermediate step for large factors: enlarging more than 3.01 times first goes to
// ((w1 + 1) / 2) x ((h1 + 1) / 2), shrinking more than 3.01 times first to 2 w1 x 2 h1; each
// step is ResampleBilinear. source and target may be the same object.
void ResizeBitmap(const Picture& source, Picture& target, int newWidth, int newHeight);

}  // namespace qx
