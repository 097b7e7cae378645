#pragma once

#include "economy/TextMastaBlocks.h"

namespace tnd {

class DisplayObjectContainer;

// Takes the balance blocks out of the art carrier `TextMasta`: reads the text
// field named after each block, in loading order, and removes the field from
// the carrier, which is never shown. A missing field leaves its block empty.
class TextMastaCarrier {
public:
    static TextMastaBlocks take(DisplayObjectContainer& carrier);
};

}  // namespace tnd
