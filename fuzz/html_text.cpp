// Feeds arbitrary bytes to the rich-text reader of text fields. The runs must
// never be longer than the input (markup only shrinks), never be empty, and
// two neighbouring runs never share a colour; a text field given the same
// input shows the runs joined.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/display/HtmlText.h"
#include "engine/display/TextField.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view html(reinterpret_cast<const char*>(data), size);
    std::vector<tnd::TextRun> runs = tnd::HtmlText::parse(html);
    std::string joined;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].text.empty()) std::abort();
        if (i > 0 && runs[i].color == runs[i - 1].color) std::abort();
        joined += runs[i].text;
    }
    if (joined.size() > size) std::abort();
    tnd::TextField field;
    field.setHtmlText(html);
    if (field.text() != joined) std::abort();
    return 0;
}
