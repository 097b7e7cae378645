#pragma once

#include <map>
#include <string>
#include <vector>

namespace tnd {

class Diagnostics;

// The sixteen balance and text blocks, by field name, as the balance object
// reads them. They ship as assets/text/<field>.txt (one line per entry) and
// reach the game as the text fields of the art carrier `TextMasta`; both
// sources give the same texts, with "\r" between lines.
class TextMastaBlocks {
public:
    // The field names in the order the balance object reads them.
    static const std::vector<std::string>& fieldNames();

    // Reads <dir>/<field>.txt for every field; a missing or unreadable file is
    // an error in `out` and leaves that block empty.
    static TextMastaBlocks fromFolder(const std::string& dir, Diagnostics& out);

    // "\r\n" and "\n" become "\r", the separator of text-field paragraphs.
    static std::string normaliseLineBreaks(const std::string& text);

    // The block's text; "" for a field never set.
    const std::string& text(const std::string& field) const;
    void set(const std::string& field, std::string text);

private:
    std::map<std::string, std::string> texts_;
};

}  // namespace tnd
