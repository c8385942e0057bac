// The grown-ups' gate: numbers in words, the answers it takes, and the
// questions it asks.
#include "children/gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zorbly {
namespace {

TEST(Gate, NumbersInWordsFromTwentyOneToNinetyNineWithoutRoundTens) {
    const struct {
        int number;
        const char *words;
    } cases[] = {{21, "twenty-one"},
                 {47, "forty-seven"},
                 {58, "fifty-eight"},
                 {63, "sixty-three"},
                 {74, "seventy-four"},
                 {85, "eighty-five"},
                 {99, "ninety-nine"},
                 {32, "thirty-two"},
                 // Too easy, or not asked at all.
                 {20, ""},
                 {30, ""},
                 {90, ""},
                 {19, ""},
                 {100, ""},
                 {0, ""},
                 {-47, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(NumberInWords(c.number), c.words) << c.number;
}

TEST(Gate, NumbersInTheWordsOfEachLanguage) {
    const struct {
        const char *language;
        int number;
        const char *words;
    } cases[] = {
        // German says the ones first; "ein", not "eins", before "und".
        {"de", 21, "einundzwanzig"},
        {"de", 31, "einunddreißig"},
        {"de", 47, "siebenundvierzig"},
        {"de", 66, "sechsundsechzig"},
        {"de", 99, "neunundneunzig"},
        // French joins one with "et" up to seventy-one, counts on from sixty
        // and eighty, and hyphens the rest.
        {"fr", 21, "vingt et un"},
        {"fr", 47, "quarante-sept"},
        {"fr", 71, "soixante et onze"},
        {"fr", 77, "soixante-dix-sept"},
        {"fr", 81, "quatre-vingt-un"},
        {"fr", 91, "quatre-vingt-onze"},
        {"fr", 99, "quatre-vingt-dix-neuf"},
        // Spanish writes the twenties as one word.
        {"es", 21, "veintiuno"},
        {"es", 22, "veintidós"},
        {"es", 47, "cuarenta y siete"},
        {"es", 91, "noventa y uno"},
        // Unknown languages are English; round tens are never asked.
        {"xx", 47, "forty-seven"},
        {"de", 40, ""},
        {"fr", 100, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberInWords(c.number, c.language), c.words) << c.language << ' ' << c.number;
}

TEST(Gate, OnlyTheDigitsWithSpacesAroundThemAreTheAnswer) {
    const struct {
        const char *answer;
        bool accepted;
    } cases[] = {{"47", true},     {" 47", true},
                 {"47  ", true},   {"\t47 \t", true},
                 {"", false},      {"   ", false},
                 {"4", false},     {"7", false},
                 {"74", false},    {"470", false},
                 {"047", false},   {"4 7", false},
                 {"+47", false},   {"47.", false},
                 {"47.0", false},  {"forty-seven", false},
                 {"47\n", false},  {"\xef\xbc\x94\xef\xbc\x97", false}, // full-width digits
                 {"47 47", false}, {"0x2f", false}};
    for (const auto &c : cases)
        EXPECT_EQ(GateAnswerIs(c.answer, 47), c.accepted) << '"' << c.answer << '"';
}

TEST(Gate, EveryQuestionIsANewNumberSpeltOutAndTheSeedRepeatsThem) {
    Gate gate(12345);
    Gate twin(12345);
    std::set<int> seen;
    int before = 0;
    bool sawFortySeven = false;
    for (int i = 0; i < 2000; ++i) {
        const int number = gate.number();
        ASSERT_GE(number, 21);
        ASSERT_LE(number, 99);
        ASSERT_NE(number % 10, 0);
        ASSERT_NE(number, before) << "asked twice in a row";
        ASSERT_EQ(twin.number(), number);
        // Nothing in the question a child could copy.
        const std::string question = gate.question();
        ASSERT_TRUE(std::none_of(question.begin(), question.end(), [](char c) {
            return c >= '0' && c <= '9';
        })) << question;
        ASSERT_TRUE(gate.accepts(" " + std::to_string(number) + " "));
        ASSERT_FALSE(gate.accepts(NumberInWords(number)));
        if (number == 47) {
            EXPECT_EQ(question, "Type the number forty-seven in digits");
            sawFortySeven = true;
        }
        seen.insert(number);
        before = number;
        gate.ask();
        twin.ask();
    }
    EXPECT_TRUE(sawFortySeven);
    EXPECT_EQ(seen.size(), 72u) << "every number from 21 to 99 but the round tens";

    Gate other(54321);
    std::vector<int> a, b;
    Gate again(12345);
    for (int i = 0; i < 20; ++i, again.ask(), other.ask()) {
        a.push_back(again.number());
        b.push_back(other.number());
    }
    EXPECT_NE(a, b) << "another seed, other questions";
}

// Two misses in a row are free; from the third on the gate waits, twice as
// long each time up to a limit, and refuses any answer (the right one too)
// unread meanwhile. The right answer starts the count again.
TEST(Gate, MissesInARowMakeTheGateWaitLongerEachTime) {
    const struct {
        int misses;
        double wait;
    } waits[] = {{0, 0}, {1, 0}, {2, 0}, {3, 5}, {4, 10}, {5, 20}, {6, 40}, {7, 60}, {50, 60}};
    for (const auto &w : waits)
        EXPECT_EQ(GateWait(w.misses), w.wait) << w.misses;

    Gate gate(7);
    double now = 1000.0;
    const auto wrong = [&] { return std::to_string(gate.number() == 98 ? 97 : gate.number() + 1); };
    for (int miss = 1; miss <= 5; ++miss) {
        SCOPED_TRACE(miss);
        ASSERT_EQ(gate.answer(wrong(), now), Gate::Reply::Wrong);
        gate.ask();
        const double wait = GateWait(miss);
        EXPECT_EQ(gate.waitLeft(now), wait);
        if (wait > 0) {
            // Not even the right answer counts, nor is it a miss.
            EXPECT_EQ(gate.answer(std::to_string(gate.number()), now + wait - 0.01),
                      Gate::Reply::Wait);
            EXPECT_EQ(gate.missesInARow(), miss);
        }
        now += wait;
        EXPECT_EQ(gate.waitLeft(now), 0.0);
    }
    ASSERT_EQ(gate.answer(" " + std::to_string(gate.number()), now), Gate::Reply::Right);
    EXPECT_EQ(gate.missesInARow(), 0);
    EXPECT_EQ(gate.answer(wrong(), now), Gate::Reply::Wrong);
    EXPECT_EQ(gate.waitLeft(now), 0.0) << "the count started again";
}

} // namespace
} // namespace zorbly
