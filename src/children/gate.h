#pragma once
// The grown-ups' gate: a question a child who cannot read yet cannot
// answer, and one who can will not bother to ("Type the number forty-seven
// in digits"). Nothing to remember: a different number each time.
#include <cstdint>
#include <random>
#include <string>

namespace zorbly {

// 21 to 99 in English words, "forty-seven"; empty for other numbers and for
// the round tens, which are too easy to guess.
std::string NumberInWords(int number);
// The same in the words of language ("en", "de", "fr", "es"): "siebenundvierzig",
// "quarante-sept", "cuarenta y siete"; English for a language it does not know.
std::string NumberInWords(int number, const std::string &language);

// True when answer is number's digits, with nothing but spaces or tabs
// around them ("47", " 47 "); "047", "4 7", "+47" and "forty-seven" are not.
bool GateAnswerIs(const std::string &answer, int number);

// The gate takes kFreeMisses wrong answers in a row; after each further one
// it waits before it asks again: kFirstWait seconds after the last free
// miss, twice as long after every miss that follows, kLongestWait at most.
// Only the right answer starts the count again; closing the gate does not.
inline constexpr int kFreeMisses = 2;
inline constexpr double kFirstWait = 5.0;
inline constexpr double kLongestWait = 60.0;

// The wait after `misses` wrong answers in a row (0 while they are free).
double GateWait(int misses);

class Gate {
public:
    enum class Reply { Right, Wrong, Wait };

    // The numbers come from a generator seeded with seed; the program seeds
    // it from std::random_device, a test with a number of its own.
    explicit Gate(std::uint32_t seed);

    // A new question; its number is never the one asked just before.
    void ask();
    int number() const { return m_number; }
    // "Type the number forty-seven in digits", in the language shown.
    std::string question() const;
    bool accepts(const std::string &answer) const { return GateAnswerIs(answer, m_number); }

    // An answer given at `now` (seconds on the program's clock): Right lets
    // the grown-up in, Wrong counts a miss (the caller asks again once the
    // wait is over), Wait refuses it unread while the gate waits.
    Reply answer(const std::string &answer, double now);
    // Seconds until the gate takes an answer again; 0 when it takes one now.
    double waitLeft(double now) const;
    int missesInARow() const { return m_misses; }

private:
    std::mt19937 m_random;
    int m_number = 0;
    int m_misses = 0;
    double m_waitUntil = 0.0;
};

} // namespace zorbly
