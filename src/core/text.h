#pragma once
// Text and number helpers shared by every part of the program. Record fields,
// move slots and the grade line are all fixed-width text, so the same few
// conversions are used everywhere and must agree to the character.
#include <optional>
#include <string>
#include <string_view>

namespace zorbly {

// Numeric value of a text: blanks are skipped wherever they stand, then the
// longest leading decimal number (optional sign, digits, optional point and
// fraction) is taken. A text with no number is 0. "  2 ", "2.0" and " 2" are all 2.
double Val(std::string_view text);

// The pass grade of a book's grade line, in percent: its Val when, blanks
// skipped, a digit comes after an optional sign and an optional point
// ("80", " 7 5", ".5", "80 percent"); nullopt when the line holds no number
// ("", "hard", "+", "."). The play window then grades with
// kGradeWithoutNumber.
std::optional<double> GradeNumber(std::string_view gradeLine);
inline constexpr double kGradeWithoutNumber = 100.0;

// Removes leading and trailing blanks (spaces only; tabs and line ends stay).
std::string Trim(std::string_view text);

// Signed form of a whole number: a blank stands in place of the sign of a
// number that is not negative (2 -> " 2", -2 -> "-2").
std::string SignedText(long long n);

// Plain form: the digits alone, with a minus sign for a negative number.
std::string PlainText(long long n);

// Rounds to the nearest whole number; a half goes to the even neighbour
// (12.5 -> 12, 37.5 -> 38).
long long RoundHalfEven(double value);

// Left-aligns a text in a cell of the given width: cut when longer, padded
// with blanks when shorter.
std::string PadCell(std::string_view text, std::size_t width);

// Trimmed text, or a single blank when trimming leaves nothing. Marks are
// kept in this form ("x", "X" or " ").
std::string TrimOrBlank(std::string_view text);

} // namespace zorbly
