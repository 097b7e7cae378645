#pragma once

#include <cstdint>

namespace tnd {

class MovieClip;

// The two bonus icons of the planet popups and the bubble: both show the
// bonus type's frame; the second is mirrored left-right for the special
// bonus (type 9), so its two halves face each other.
void showBonusIcons(MovieClip& kouka1, MovieClip& kouka2, int32_t type);

}  // namespace tnd
