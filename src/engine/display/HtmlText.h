#pragma once

#include <string_view>
#include <vector>

#include "engine/display/TextField.h"

namespace tnd {

// Reads the small rich-text form of text fields into coloured runs:
// <font color='#RRGGBB'> ... </font> (either quote, nestable, other
// attributes ignored) and the entities &lt; &gt; &amp; &quot; &apos;.
// Everything else, including malformed or unknown tags, stays as text.
// A <font> without a readable colour keeps the surrounding colour; an
// unclosed one lasts to the end; a stray </font> is dropped.
class HtmlText {
public:
    static std::vector<TextRun> parse(std::string_view html);
    // The same runs written over `out`, whose runs and strings keep their
    // storage: a field re-set every tick parses without allocating.
    static void parse(std::string_view html, std::vector<TextRun>& out);
};

}  // namespace tnd
