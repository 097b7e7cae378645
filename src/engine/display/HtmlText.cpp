#include "engine/display/HtmlText.h"

#include <cctype>
#include <optional>
#include <string>

namespace tnd {

namespace {

using Color = std::optional<std::uint32_t>;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

Color parseHexColor(std::string_view v) {
    if (v.size() != 7 || v[0] != '#') return std::nullopt;
    std::uint32_t c = 0;
    for (char ch : v.substr(1)) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        c = c * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::tolower(ch) - 'a' + 10);
    }
    return c;
}

// The colour attribute inside a <font ...> tag's attribute text; nothing when absent or unreadable.
Color fontColor(std::string_view attrs) {
    for (std::size_t i = 0; i + 5 < attrs.size(); ++i) {
        // A whole attribute name: "bgcolor" is not "color".
        if (i > 0 && attrs[i - 1] != ' ') continue;
        if (!startsWithNoCase(attrs.substr(i), "color")) continue;
        std::size_t j = i + 5;
        while (j < attrs.size() && attrs[j] == ' ') ++j;
        if (j >= attrs.size() || attrs[j] != '=') continue;
        ++j;
        while (j < attrs.size() && attrs[j] == ' ') ++j;
        if (j >= attrs.size() || (attrs[j] != '\'' && attrs[j] != '"')) return std::nullopt;
        std::size_t end = attrs.find(attrs[j], j + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return parseHexColor(attrs.substr(j + 1, end - j - 1));
    }
    return std::nullopt;
}

// Length of the entity at the start of s and its character, or 0.
std::size_t entity(std::string_view s, char& out) {
    static constexpr struct {
        std::string_view name;
        char ch;
    } table[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& e : table) {
        if (s.substr(0, e.name.size()) != e.name) continue;
        out = e.ch;
        return e.name.size();
    }
    return 0;
}

// Writes runs over an existing list: the first `count` are the new ones.
class Builder {
public:
    explicit Builder(std::vector<TextRun>& runs) : runs_(runs) {}
    void append(std::string_view text, Color color) {
        if (text.empty()) return;
        if (count_ > 0 && runs_[count_ - 1].color == color) {
            runs_[count_ - 1].text += text;
            return;
        }
        if (count_ == runs_.size()) runs_.emplace_back();
        runs_[count_].text.assign(text);
        runs_[count_].color = color;
        ++count_;
    }
    void finish() { runs_.resize(count_); }

private:
    std::vector<TextRun>& runs_;
    std::size_t count_ = 0;
};

}  // namespace

std::vector<TextRun> HtmlText::parse(std::string_view html) {
    std::vector<TextRun> runs;
    parse(html, runs);
    return runs;
}

void HtmlText::parse(std::string_view html, std::vector<TextRun>& runs) {
    Builder out(runs);
    // The open colours, kept from call to call so that parsing allocates nothing.
    thread_local std::vector<Color> stack;
    stack.assign(1, std::nullopt);
    std::size_t i = 0;
    while (i < html.size()) {
        char ch = html[i];
        if (ch == '&') {
            char decoded = 0;
            std::size_t n = entity(html.substr(i), decoded);
            out.append(n ? std::string_view(&decoded, 1) : html.substr(i, 1), stack.back());
            i += n ? n : 1;
            continue;
        }
        if (ch == '<') {
            std::size_t close = html.find('>', i);
            std::string_view tag = close == std::string_view::npos ? std::string_view{} : html.substr(i + 1, close - i - 1);
            if (startsWithNoCase(tag, "font") && (tag.size() == 4 || tag[4] == ' ')) {
                Color c = fontColor(tag.substr(4));
                stack.push_back(c ? c : stack.back());
                i = close + 1;
                continue;
            }
            if (startsWithNoCase(tag, "/font") && tag.size() == 5) {
                if (stack.size() > 1) stack.pop_back();
                i = close + 1;
                continue;
            }
        }
        std::size_t next = html.find_first_of("<&", i + 1);
        if (next == std::string_view::npos) next = html.size();
        out.append(html.substr(i, next - i), stack.back());
        i = next;
    }
    out.finish();
}

}  // namespace tnd
