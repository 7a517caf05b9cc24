// Relief texture for the 3D relief views: shading from a depth picture's green channel.
#pragma once
#include <random>

#include "imaging/Picture.h"

namespace qx {

// target T, source S (a colour-coded depth picture), strength s, density d and grey mix m in percent:
// 1. C = S with blue and red of every pixel replaced by its green;
// 2. if m != 0, a grey copy of T (grey = (11 B + 59 G + 30 R + 50) / 100) is blended into C with
//    BlendBitmaps and factor (100 - m) / 100;
// 3. for every pixel at least 3 pixels from each border, in reading order, a random integer 0..99
//    is drawn; if it is >= 100 - d, relief = round((G(y-1,x-1) + G(y-3,x-3) - G(y+1,x+1)
//    - G(y+3,x+3)) s / 100) with G the green of S, and all three channels of C become
//    clamp(blue of C - relief);
// 4. T = C, then ToneCurve strength 50 on the dark half of T.
// With m != 0, T must be at least as large as S.
void ReliefNoise(Picture& target, const Picture& source, int strength, int density, int greyMix, std::mt19937& random);

}  // namespace qx
