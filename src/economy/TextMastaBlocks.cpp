#include "economy/TextMastaBlocks.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/Diagnostics.h"

namespace tnd {

const std::vector<std::string>& TextMastaBlocks::fieldNames() {
    static const std::vector<std::string> names = {
        "open_cnt",    "init_point",  "init_byousu",          "init_bairitsu", "item_kakaku",    "kaihou_line",
        "kaihou_waku", "kaihou_line_rotation", "kaihou_money", "kaihou_lock_no", "bonus_check", "bonus_num",
        "shosai_mes",  "tuto_text",   "douga_bairitsu",       "jewel_name"};
    return names;
}

TextMastaBlocks TextMastaBlocks::fromFolder(const std::string& dir, Diagnostics& out) {
    TextMastaBlocks blocks;
    for (const std::string& field : fieldNames()) {
        std::string path = dir + "/" + field + ".txt";
        // A folder of that name would open as a stream and read as nothing.
        std::error_code ec;
        bool isFile = std::filesystem::is_regular_file(path, ec);
        std::ifstream in;
        if (isFile) in.open(path, std::ios::binary);
        if (!isFile || !in) {
            out.error(path, 0, "balance block missing or unreadable");
            continue;
        }
        std::ostringstream content;
        content << in.rdbuf();
        blocks.set(field, normaliseLineBreaks(content.str()));
    }
    return blocks;
}

std::string TextMastaBlocks::normaliseLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\n' ? '\r' : text[i];
    }
    return out;
}

const std::string& TextMastaBlocks::text(const std::string& field) const {
    static const std::string empty;
    auto it = texts_.find(field);
    return it == texts_.end() ? empty : it->second;
}

void TextMastaBlocks::set(const std::string& field, std::string text) { texts_[field] = std::move(text); }

}  // namespace tnd
