/*
 * Converts between fixed-width text and numbers for the record fields, move slots and grade line.
 * Only the space character counts as blank here. Val never fails, so GradeNumber exists to tell a
 * real 0 from text without a number.
 */
#include "core/text.h"

#include <cmath>
#include <string>

namespace zorbly {

// "- 1 2.5x" is first packed to "-12.5x"; the digits build 1, then 12, the fraction adds 5 * 0.1,
// the x ends the scan, and the sign is applied last, giving -12.5.
double Val(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c != ' ')
            compact.push_back(c);
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) {
        negative = compact[i] == '-';
        ++i;
    }
    double value = 0.0;
    bool anyDigit = false;
    while (i < compact.size() && compact[i] >= '0' && compact[i] <= '9') {
        value = value * 10.0 + (compact[i] - '0');
        anyDigit = true;
        ++i;
    }
    if (i < compact.size() && compact[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < compact.size() && compact[i] >= '0' && compact[i] <= '9') {
            value += (compact[i] - '0') * scale;
            scale /= 10.0;
            anyDigit = true;
            ++i;
        }
    }
    // A lone sign or point gets here without a digit and counts as no number.
    if (!anyDigit)
        return 0.0;
    return negative ? -value : value;
}

// The scan only decides whether a digit follows the optional sign and point, the same start that
// Val accepts; the value itself comes from Val on the whole line. "0" gives 0, while "hard" gives
// nullopt.
std::optional<double> GradeNumber(std::string_view gradeLine) {
    std::string compact;
    for (char c : gradeLine)
        if (c != ' ')
            compact.push_back(c);
    std::size_t i = 0;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-'))
        ++i;
    if (i < compact.size() && compact[i] == '.')
        ++i;
    if (i < compact.size() && compact[i] >= '0' && compact[i] <= '9')
        return Val(gradeLine);
    return std::nullopt;
}

std::string Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // Cannot fail, since a character other than a space was found above.
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string SignedText(long long n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

std::string PlainText(long long n) {
    return std::to_string(n);
}

long long RoundHalfEven(double value) {
    return static_cast<long long>(std::nearbyint(value)); // default mode: to nearest, ties to even
}

// substr does the cutting and resize the padding: "1517" at width 5 becomes "1517 ", and an empty
// text becomes five blanks.
std::string PadCell(std::string_view text, std::size_t width) {
    std::string cell(text.substr(0, width));
    cell.resize(width, ' ');
    return cell;
}

std::string TrimOrBlank(std::string_view text) {
    std::string t = Trim(text);
    return t.empty() ? std::string(" ") : t;
}

} // namespace zorbly
