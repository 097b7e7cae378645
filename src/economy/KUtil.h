#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tnd {

// Number helpers of the economy: the formatters that shorten every amount the
// player sees (letter units "A".."ZZ", ten-thousands units 万..極), plain
// number texts, and the parsers of the balance text blocks. Stateless; uses
// the standard library only.
//
// Values the letter units cannot hold (10^156 and more, infinity) show as the
// largest text they can: "999.999" "ZZ". NaN shows as 0. A negative value
// shows as its magnitude with a leading "-".
class KUtil {
public:
    // Letter units: index i is the unit of whole values of 3i-2 to 3i digits.
    // Index 0 is never shown; 1..26 are "A".."Z", 27..52 doubled letters.
    static constexpr std::array<std::string_view, 53> myTani{
        "", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
        "U", "V", "W", "X", "Y", "Z", "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK", "LL",
        "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT", "UU", "VV", "WW", "XX", "YY", "ZZ"};

    // {"", digits, unit}: 1 to 3 digits, a point and three truncated decimals
    // (or up to three plain digits with unit "A").
    static std::vector<std::string> numberFormat(double value);
    // As numberFormat, but ".999" becomes the next whole number (".000").
    static std::vector<std::string> numberFormat_marumeGosa(double value);
    // Digits and letter unit joined, e.g. "1.234C".
    static std::string numberFormatJP(double value);
    static std::string numberFormat_marumeGosa_str(double value);
    // Rounded-up leading number and ten-thousands unit, e.g. "2万".
    static std::string numberFormatJP_check(double value);

    // The value rounded to a whole number (a half rounds up), written with all
    // its digits and no sign. Exact for every finite double; NaN and
    // infinities give "0".
    static std::string roundedDigits(double value);
    // The shortest decimal text that reads back as the same double, without
    // exponent; whole numbers have no point ("1", "1.5", "0.8333333333333334").
    static std::string plainNumber(double value);
    // 32-bit conversion of a stored number: truncates toward zero and wraps
    // modulo 2^32; NaN and infinities give 0.
    static int32_t toInt32(double value);
    // A decimal number (surrounding spaces allowed); NaN when it is not one.
    static double parseNumber(const std::string& piece);

    // Leading and trailing runs of " ", "\n" and "\r" removed.
    static std::string trim(const std::string& text);
    // Splits a trimmed block at `separator` up to the first empty piece.
    // The result is used from slot 1; slot 0 is empty.
    static std::vector<std::string> splitBlock(const std::string& text, const std::string& separator);

    // Split pieces (slot 1 on) converted: to numbers (NaN when not one), or
    // to 32-bit integers truncated toward zero (0 when not a number).
    static std::vector<double> toNumbers(const std::vector<std::string>& pieces);
    static std::vector<int32_t> toInts(const std::vector<std::string>& pieces);

    // Text-block parsers; results are used from slot 1 (slot 0 is 0 or "").
    static std::vector<double> textFieldToVecNumber(const std::string& text, const std::string& separator);
    static std::vector<int32_t> textFieldToVecInt(const std::string& text, const std::string& separator);
    static std::vector<std::string> textFieldToVecStr(const std::string& text, const std::string& separator);

private:
    static std::vector<std::string> letterFormat(double value, bool correctNines);
};

}  // namespace tnd
