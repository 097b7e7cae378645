#include "economy/KUtil.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tnd {

namespace {

constexpr int kLastLetterUnit = static_cast<int>(KUtil::myTani.size()) - 1;
constexpr size_t kMaxLetterDigits = 3 * kLastLetterUnit;  // 156: up to 10^156 - 1

std::string letterUnit(int index) {
    assert(index >= 1 && index <= kLastLetterUnit && "letter unit index out of range");
    return std::string(KUtil::myTani[static_cast<size_t>(index)]);
}

// Ten-thousands units by power of 10^4; power 0 and 13 and more have none.
const std::array<const char*, 13> kManUnits = {
    "", "万", "億", "兆", "京", "垓", "杼", "穣", "溝", "澗", "正", "戴", "極"};

std::string manUnit(size_t power) {
    return power < kManUnits.size() ? kManUnits[power] : "";
}

bool isBlockSpace(char c) { return c == ' ' || c == '\n' || c == '\r'; }
bool isNumberSpace(char c) { return isBlockSpace(c) || c == '\t'; }

}  // namespace

std::string KUtil::roundedDigits(double value) {
    if (std::isnan(value)) return "0";
    double a = std::fabs(value);
    if (std::isinf(a)) a = std::numeric_limits<double>::max();
    // Splitting off the whole part is exact for doubles, so the half-up
    // decision sees the true fraction (x + 0.5 would round first).
    double whole = std::floor(a);
    if (a - whole >= 0.5) whole += 1.0;
    std::array<char, 400> buf;
    // Precision 0 of a whole number prints its exact decimal expansion.
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), whole, std::chars_format::fixed, 0);
    assert(res.ec == std::errc() && "digit buffer too small");
    return std::string(buf.data(), res.ptr);
}

std::string KUtil::plainNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
    std::array<char, 400> buf;
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    assert(res.ec == std::errc() && "number buffer too small");
    return std::string(buf.data(), res.ptr);
}

int32_t KUtil::toInt32(double value) {
    if (!std::isfinite(value)) return 0;
    double m = std::fmod(std::trunc(value), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(m));
}

double KUtil::parseNumber(const std::string& piece) {
    size_t begin = 0;
    size_t end = piece.size();
    while (begin < end && isNumberSpace(piece[begin])) ++begin;
    while (end > begin && isNumberSpace(piece[end - 1])) --end;
    double out = std::numeric_limits<double>::quiet_NaN();
    // One optional sign, then a digit or the point: from_chars alone would
    // also take "inf" and "nan", and "+-5" once the "+" is skipped.
    size_t digits = begin;
    if (digits < end && (piece[digits] == '+' || piece[digits] == '-')) ++digits;
    if (digits == end || !(std::isdigit(static_cast<unsigned char>(piece[digits])) || piece[digits] == '.')) return out;
    if (piece[begin] == '+') ++begin;
    const char* first = piece.data() + begin;
    const char* last = piece.data() + end;
    auto res = std::from_chars(first, last, out);
    // Beyond a double's range from_chars gives no value; strtod gives the
    // infinity or zero it tends to.
    if (res.ec == std::errc::result_out_of_range && res.ptr == last)
        return std::strtod(std::string(first, last).c_str(), nullptr);
    if (res.ec != std::errc() || res.ptr != last) return std::numeric_limits<double>::quiet_NaN();
    return out;
}

std::vector<std::string> KUtil::letterFormat(double value, bool correctNines) {
    if (std::isnan(value)) value = 0;
    std::string sign = value < 0 ? "-" : "";
    std::string s = roundedDigits(value);
    size_t d = s.size();
    if (d > kMaxLetterDigits) return {"", sign + "999.999", letterUnit(kLastLetterUnit)};
    if (d <= 3) return {"", sign + s, "A"};

    size_t g = (d - 1) % 3 + 1;
    int unit = static_cast<int>((d - 1) / 3) + 1;
    std::string decimals = s.substr(g, 3);
    if (!correctNines || decimals != "999") return {"", sign + s.substr(0, g) + "." + decimals, letterUnit(unit)};

    int lead = std::stoi(s.substr(0, g)) + 1;
    if (lead == 1000) {
        // The next unit: 999.999 of the last unit has none and stays.
        if (unit == kLastLetterUnit) return {"", sign + "999.999", letterUnit(unit)};
        lead = 1;
        ++unit;
    }
    return {"", sign + std::to_string(lead) + ".000", letterUnit(unit)};
}

std::vector<std::string> KUtil::numberFormat(double value) { return letterFormat(value, false); }

std::vector<std::string> KUtil::numberFormat_marumeGosa(double value) { return letterFormat(value, true); }

std::string KUtil::numberFormatJP(double value) {
    std::vector<std::string> f = letterFormat(value, false);
    return f[1] + f[2];
}

std::string KUtil::numberFormat_marumeGosa_str(double value) {
    std::vector<std::string> f = letterFormat(value, true);
    return f[1] + f[2];
}

std::string KUtil::numberFormatJP_check(double value) {
    if (std::isnan(value)) return "0";
    if (value <= 9999) return plainNumber(value);
    std::string s = roundedDigits(value);
    size_t d = s.size();
    if (d <= 4) return s;

    size_t g = (d - 1) % 4 + 1;
    size_t power = (d - 1) / 4;
    // Ceiling of "lead.ff": the two fraction digits count, later ones do not.
    int lead = std::stoi(s.substr(0, g));
    if (s.substr(g, 2) != "00") ++lead;
    if (lead == 10000) {
        lead = 1;
        ++power;
    }
    return std::to_string(lead) + manUnit(power);
}

std::string KUtil::trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlockSpace(text[begin])) ++begin;
    while (end > begin && isBlockSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::vector<std::string> KUtil::splitBlock(const std::string& text, const std::string& separator) {
    assert(!separator.empty() && "a block separator must not be empty");
    std::vector<std::string> out{""};
    std::string t = trim(text);
    size_t pos = 0;
    while (pos <= t.size()) {
        size_t next = t.find(separator, pos);
        if (next == std::string::npos) next = t.size();
        if (next == pos) break;  // an empty piece ends the block
        out.push_back(t.substr(pos, next - pos));
        pos = next + separator.size();
    }
    return out;
}

std::vector<double> KUtil::toNumbers(const std::vector<std::string>& pieces) {
    std::vector<double> out{0.0};
    for (size_t i = 1; i < pieces.size(); ++i) out.push_back(parseNumber(pieces[i]));
    return out;
}

std::vector<int32_t> KUtil::toInts(const std::vector<std::string>& pieces) {
    std::vector<int32_t> out{0};
    for (size_t i = 1; i < pieces.size(); ++i) out.push_back(toInt32(parseNumber(pieces[i])));
    return out;
}

std::vector<double> KUtil::textFieldToVecNumber(const std::string& text, const std::string& separator) {
    return toNumbers(splitBlock(text, separator));
}

std::vector<int32_t> KUtil::textFieldToVecInt(const std::string& text, const std::string& separator) {
    return toInts(splitBlock(text, separator));
}

std::vector<std::string> KUtil::textFieldToVecStr(const std::string& text, const std::string& separator) {
    return splitBlock(text, separator);
}

}  // namespace tnd
