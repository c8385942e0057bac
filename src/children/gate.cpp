/*
 * Asks for a number spelled in words and makes wrong answers wait. The constructor and ask() draw
 * the number, question() spells it in the current language, and answer() compares the typed digits
 * with it. answer() checks the wait before it looks at the text, and the miss count and the end of
 * the wait are all it changes. It does not draw a new number, so the caller calls ask() for the
 * next question. The clock is the caller's: each call is handed now.
 */
#include "children/gate.h"

#include "language/language.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace zorbly {

std::string NumberInWords(int number) {
    return NumberInWords(number, "en");
}

namespace {

// The words are chosen per language; each takes a number 21 to 99 that is not
// a round ten.
std::string englishWords(int tensDigit, int onesDigit) {
    static const std::array<const char *, 10> tens = {
        "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    static const std::array<const char *, 10> ones = {"",     "one", "two",   "three", "four",
                                                      "five", "six", "seven", "eight", "nine"};
    return std::string(tens[static_cast<std::size_t>(tensDigit)]) + "-" +
           ones[static_cast<std::size_t>(onesDigit)];
}

// "siebenundvierzig": the ones first, joined by "und"; "ein" for one.
std::string germanWords(int tensDigit, int onesDigit) {
    static const std::array<const char *, 10> tens = {"",        "",        "zwanzig", "dreißig",
                                                      "vierzig", "fünfzig", "sechzig", "siebzig",
                                                      "achtzig", "neunzig"};
    static const std::array<const char *, 10> ones = {"",     "ein",   "zwei",   "drei", "vier",
                                                      "fünf", "sechs", "sieben", "acht", "neun"};
    return std::string(ones[static_cast<std::size_t>(onesDigit)]) + "und" +
           tens[static_cast<std::size_t>(tensDigit)];
}

// "quarante-sept", "vingt et un", "soixante-douze", "quatre-vingt-onze".
std::string frenchWords(int tensDigit, int onesDigit) {
    // Twenty entries, because seventy and ninety count on to nineteen: 79 gives a rest of 19 and
    // becomes "soixante-dix-neuf".
    static const std::array<const char *, 20> units = {
        "",         "un",     "deux",  "trois",    "quatre",   "cinq",    "six",
        "sept",     "huit",   "neuf",  "dix",      "onze",     "douze",   "treize",
        "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
    static const std::array<const char *, 10> tens = {
        "",          "",         "vingt",    "trente",       "quarante",
        "cinquante", "soixante", "soixante", "quatre-vingt", "quatre-vingt"};
    // Seventy and ninety count on from sixty and eighty: soixante-douze.
    const int rest = (tensDigit == 7 || tensDigit == 9) ? 10 + onesDigit : onesDigit;
    const std::string ten = tens[static_cast<std::size_t>(tensDigit)];
    // 81 also ends in one but is "quatre-vingt-un", hence the test on the tens. 71 has a rest of
    // 11 and gets its own "et" below, while 91 takes the plain dash.
    if (rest == 1 && tensDigit < 8)
        return ten + " et un";
    if (rest == 11 && tensDigit == 7)
        return ten + " et onze";
    return ten + "-" + units[static_cast<std::size_t>(rest)];
}

// "cuarenta y siete"; the twenties are one word, "veintisiete".
std::string spanishWords(int tensDigit, int onesDigit) {
    static const std::array<const char *, 10> twenties = {
        "",           "veintiuno",   "veintidós",  "veintitrés", "veinticuatro", "veinticinco",
        "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
    static const std::array<const char *, 10> tens = {
        "", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
    static const std::array<const char *, 10> ones = {"",      "uno",  "dos",   "tres", "cuatro",
                                                      "cinco", "seis", "siete", "ocho", "nueve"};
    if (tensDigit == 2)
        return twenties[static_cast<std::size_t>(onesDigit)];
    return std::string(tens[static_cast<std::size_t>(tensDigit)]) + " y " +
           ones[static_cast<std::size_t>(onesDigit)];
}

} // namespace

std::string NumberInWords(int number, const std::string &language) {
    // This check keeps the table lookups in bounds: past it the tens digit is 2 to 9 and the ones
    // digit 1 to 9, so no index is negative and no empty entry is used.
    if (number < 21 || number > 99 || number % 10 == 0)
        return std::string();
    const int tensDigit = number / 10;
    const int onesDigit = number % 10;
    if (language == "de")
        return germanWords(tensDigit, onesDigit);
    if (language == "fr")
        return frenchWords(tensDigit, onesDigit);
    if (language == "es")
        return spanishWords(tensDigit, onesDigit);
    return englishWords(tensDigit, onesDigit);
}

bool GateAnswerIs(const std::string &answer, int number) {
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t begin = 0;
    std::size_t end = answer.size();
    while (begin < end && space(answer[begin]))
        ++begin;
    while (end > begin && space(answer[end - 1]))
        --end;
    // The text is compared, not parsed, so a long row of digits cannot overflow and a leading zero
    // or sign simply differs. A blank answer leaves an empty range, which equals no number.
    return number > 0 && answer.compare(begin, end - begin, std::to_string(number)) == 0;
}

double GateWait(int misses) {
    if (misses <= kFreeMisses)
        return 0.0;
    double wait = kFirstWait;
    // The third miss waits 5 seconds, then come 10, 20 and 40; the seventh reaches 80 and is cut
    // to 60 below. Stopping at kLongestWait keeps the loop short however many misses there are.
    for (int n = kFreeMisses + 1; n < misses && wait < kLongestWait; ++n)
        wait *= 2;
    return std::min(wait, kLongestWait);
}

Gate::Reply Gate::answer(const std::string &answer, double now) {
    // An answer given too early is not counted as a miss and does not lengthen the wait, even when
    // it is wrong.
    if (waitLeft(now) > 0)
        return Reply::Wait;
    if (accepts(answer)) {
        m_misses = 0;
        m_waitUntil = 0.0;
        return Reply::Right;
    }
    ++m_misses;
    // During the free misses GateWait() is 0, so the wait ends at now and the next answer is taken
    // at once.
    m_waitUntil = now + GateWait(m_misses);
    return Reply::Wrong;
}

double Gate::waitLeft(double now) const {
    return std::max(0.0, m_waitUntil - now);
}

Gate::Gate(std::uint32_t seed) : m_random(seed) {
    ask();
}

void Gate::ask() {
    std::uniform_int_distribution<int> pick(21, 99);
    int next = 0;
    // Of 21 to 99, 72 numbers are not round tens, so a redraw soon finds one. The first call
    // compares with 0, which is out of range and rules nothing out.
    do
        next = pick(m_random);
    while (next % 10 == 0 || next == m_number);
    m_number = next;
}

std::string Gate::question() const {
    const std::string words = NumberInWords(m_number, CurrentLanguage().toStdString());
    return QCoreApplication::translate("Gate", "Type the number %1 in digits")
        .arg(QString::fromStdString(words))
        .toStdString();
}

} // namespace zorbly
