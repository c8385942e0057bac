#include "children/gate.h"

#include <array>

namespace zorbly {

std::string NumberInWords(int number) {
    static const std::array<const char *, 10> tens = {
        "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    static const std::array<const char *, 10> ones = {"",     "one", "two",   "three", "four",
                                                      "five", "six", "seven", "eight", "nine"};
    if (number < 21 || number > 99 || number % 10 == 0)
        return std::string();
    return std::string(tens[static_cast<std::size_t>(number / 10)]) + "-" +
           ones[static_cast<std::size_t>(number % 10)];
}

bool GateAnswerIs(const std::string &answer, int number) {
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t begin = 0;
    std::size_t end = answer.size();
    while (begin < end && space(answer[begin]))
        ++begin;
    while (end > begin && space(answer[end - 1]))
        --end;
    return number > 0 && answer.compare(begin, end - begin, std::to_string(number)) == 0;
}

Gate::Gate(std::uint32_t seed) : m_random(seed) {
    ask();
}

void Gate::ask() {
    std::uniform_int_distribution<int> pick(21, 99);
    int next = 0;
    do
        next = pick(m_random);
    while (next % 10 == 0 || next == m_number);
    m_number = next;
}

std::string Gate::question() const {
    return "Type the number " + NumberInWords(m_number) + " in digits";
}

} // namespace zorbly
