/*
 * Checks how stored texts become typed settings and back, using a store held in memory. Each
 * reader has to give a usable value for whatever text it finds, falling back to its default when
 * the text is missing, empty or out of range. Speed is read leniently, taking the number a text
 * begins with, while talk and the switches want the whole text to be a number. The writers are
 * checked through the stored text as well as by reading back, since both have to agree on the
 * format.
 */
#include "settings/settings.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace zorbly {
namespace {

void store(MemorySettingsStore &s, const std::string &key, const std::string &value) {
    s.write("Zorbly", "Startup", key, value);
}

TEST(Settings, FreshStoreGivesTheDefaults) {
    MemorySettingsStore s;
    EXPECT_EQ(ReadSpeedSetting(s), 0.0f);
    EXPECT_EQ(ReadTalkSetting(s), 0);
    EXPECT_EQ(ReadPiecesSetting(s), "Standard");
    EXPECT_FALSE(ReadCartoonBlackSetting(s));
    // A default must not be saved just because it was asked for.
    EXPECT_EQ(s.writes(), 0) << "reading stores nothing";
}

TEST(Settings, AllKeysLiveUnderZorblyStartup) {
    MemorySettingsStore s;
    s.write("Zorbly", "Settings", "speed", "9"); // wrong section
    s.write("Other", "Startup", "talk", "1");    // wrong application
    EXPECT_EQ(ReadSpeedSetting(s), 0.0f);
    EXPECT_EQ(ReadTalkSetting(s), 0);
    store(s, "speed", "0.25");
    store(s, "talk", "1");
    store(s, "pieces", "Vantrel");
    EXPECT_EQ(ReadSpeedSetting(s), 0.25f);
    EXPECT_EQ(ReadTalkSetting(s), 1);
    EXPECT_EQ(ReadPiecesSetting(s), "Vantrel");
}

// An empty value is not a missing key: the store finds it and returns "" instead of the fallback,
// so the readers must put in the default themselves.
TEST(Settings, EmptyValuesCountAsTheDefaults) {
    MemorySettingsStore s;
    store(s, "speed", "");
    store(s, "talk", "");
    store(s, "pieces", "");
    EXPECT_EQ(ReadSpeedSetting(s), 0.0f);
    EXPECT_EQ(ReadTalkSetting(s), 0);
    EXPECT_EQ(ReadPiecesSetting(s), "Standard");
}

// Neither blanks nor capitals are tidied, and a name is not checked against a list, so a caller
// has to expect any text here.
TEST(Settings, PiecesTextIsKeptAsItIs) {
    for (const char *text : {"Vantrel", "standard", " Standard ", "Wooden"}) {
        MemorySettingsStore s;
        store(s, "pieces", text);
        EXPECT_EQ(ReadPiecesSetting(s), text);
    }
}

struct NumberCase {
    const char *text;
    // The two results differ where a number can be read but is no usable speed. "2.5E2" is 250 as
    // a number, yet as a speed it lies outside 0 to 1 and becomes 0, not the nearest limit.
    double number; // LenientNumber
    float speed;   // ReadSpeedSetting
};

// An exponent without digits is left out, so "1e+" is 1. A number too large for a double becomes
// infinite with its sign kept, one too small becomes 0, and words such as "nan" or "inf" are not
// numbers at all.
const NumberCase kNumbers[] = {
    {"0", 0, 0},
    {"0.0078", 0.0078, 0.0078f},
    {"0.0026", 0.0026, 0.0026f},
    {"12abc", 12, 0}, // a number, but slower than any glide should be
    {"abc", 0, 0},
    {"", 0, 0},
    {"1e-3", 0.001, 0.001f},
    {"2.5E2", 250, 0},
    {"1e", 1, 1},
    {"1e+", 1, 1},
    {"1.5e-2x", 0.015, 0.015f},
    {"-0.5", -0.5, 0}, // no glide waits a negative time
    {"+0.5", 0.5, 0.5f},
    {"  0.5", 0.5, 0.5f},
    {".5", 0.5, 0.5f},
    {"5.", 5, 0},
    {".", 0, 0},
    {"-", 0, 0},
    {"0,5", 0, 0}, // a comma ends the number
    {"1 2", 1, 1},
    {"nan", 0, 0},
    {"inf", 0, 0},
    {"-infinity", 0, 0},
    {"0x10", 0, 0},
    {"1e39", 1e39, 0}, // fine as a double, too large for single precision
    {"1e400", HUGE_VAL, 0},
    {"-1e400", -HUGE_VAL, 0},
    {"1e-400", 0, 0},
    {"0.000000000000000000000000000000000000000000000000001", 1e-51, 0},
    {"123456789012345678901234567890", 1.2345678901234568e29, 0},
    {"1", 1, 1}, // the slowest speed kept
    {"1.0000001", 1.0000001, 0},
};

TEST(Settings, LenientNumbersAndSpeed) {
    for (const NumberCase &c : kNumbers) {
        EXPECT_EQ(LenientNumber(c.text), c.number) << '"' << c.text << '"';
        MemorySettingsStore s;
        store(s, "speed", c.text);
        EXPECT_EQ(ReadSpeedSetting(s), c.speed) << '"' << c.text << '"';
    }
}

// Blanks around the number are allowed, anything else beside it is not. A value that does not fit
// gives 0 and is not wrapped: 32768 cut down to 16 bits would be -32768.
TEST(Settings, TalkIsASixteenBitWholeNumber) {
    const struct {
        const char *text;
        std::int16_t talk;
    } cases[] = {
        {"0", 0},           {"1", 1},
        {"-1", -1},         {" 1 ", 1},
        {"+2", 2},          {"32767", 32767},
        {"-32768", -32768}, {"32768", 0},
        {"-32769", 0},      {"99999999999999999999", 0},
        {"abc", 0},         {"1x", 0},
        {"1.5", 0},         {"", 0},
        {"+", 0},           {"--1", 0},
    };
    for (const auto &c : cases) {
        MemorySettingsStore s;
        store(s, "talk", c.text);
        EXPECT_EQ(ReadTalkSetting(s), c.talk) << '"' << c.text << '"';
    }
}

// Off unless a whole number other than 0 is stored under Zorbly/Startup.
TEST(Settings, CartoonBlackIsOnForAWholeNumberOtherThanZero) {
    // "99999" is a whole number but does not fit into 16 bits, so it counts as 0 and leaves the
    // switch off.
    const struct {
        const char *text;
        bool on;
    } cases[] = {
        {"1", true},   {" 1 ", true},  {"-1", true},     {"+2", true},
        {"0", false},  {"", false},    {"yes", false},   {"true", false},
        {"1x", false}, {"0.5", false}, {"99999", false},
    };
    for (const auto &c : cases) {
        MemorySettingsStore s;
        store(s, "cartoonblack", c.text);
        EXPECT_EQ(ReadCartoonBlackSetting(s), c.on) << '"' << c.text << '"';
    }
    MemorySettingsStore s;
    s.write("Zorbly", "Other", "cartoonblack", "1");
    EXPECT_FALSE(ReadCartoonBlackSetting(s));
    // Going on, off and on again shows that each write replaces the one before it.
    for (bool on : {true, false, true}) {
        WriteCartoonBlackSetting(s, on);
        EXPECT_EQ(ReadCartoonBlackSetting(s), on);
    }
    EXPECT_EQ(s.read("Zorbly", "Startup", "cartoonblack", "?"), "1");
}

TEST(Settings, GrownUpsSwitchesFallBackToTheirDefaults) {
    const struct {
        const char *text;
        bool voice;  // default on
        bool locked; // default off
    } cases[] = {
        {nullptr, true, false}, {"", true, false},    {"1", true, true},   {" 0 ", false, false},
        {"-3", true, true},     {"yes", true, false}, {"1x", true, false}, {"99999", true, false},
    };
    for (const auto &c : cases) {
        MemorySettingsStore s;
        // A null text leaves both keys unwritten, which tests the missing key apart from the empty
        // value.
        if (c.text) {
            s.write("Zorbly", "Corner", "voice", c.text);
            s.write("Zorbly", "Corner", "lock", c.text);
        }
        EXPECT_EQ(ReadSwitch(s, VoiceSetting), c.voice) << (c.text ? c.text : "(missing)");
        EXPECT_EQ(ReadSwitch(s, LockSetting), c.locked) << (c.text ? c.text : "(missing)");
    }
    MemorySettingsStore s;
    WriteSwitch(s, MusicSetting, false);
    EXPECT_EQ(s.read("Zorbly", "Corner", "music", "?"), "0");
    EXPECT_FALSE(ReadSwitch(s, MusicSetting));
    EXPECT_TRUE(ReadSwitch(s, EffectsSetting)) << "one switch never moves another";
}

TEST(Settings, LevelAndLanguage) {
    MemorySettingsStore s;
    EXPECT_EQ(ReadLevelSetting(s), 0);
    EXPECT_EQ(ReadLanguageSetting(s), "");
    // Levels run from 0 to 5. One outside that range becomes 0 and is not pulled to the nearest
    // end, so "6" does not give 5.
    for (const auto &[text, level] : {std::pair{"3", 3}, {"5", 5}, {"6", 0}, {"-1", 0}, {"x", 0}}) {
        s.write("Zorbly", "Corner", "level", text);
        EXPECT_EQ(ReadLevelSetting(s), level) << text;
    }
    WriteLevelSetting(s, 4);
    EXPECT_EQ(ReadLevelSetting(s), 4);
    // The range is kept when writing too: 9 is stored as "0" and replaces the 4 from before.
    WriteLevelSetting(s, 9);
    EXPECT_EQ(s.read("Zorbly", "Corner", "level", "?"), "0");
    // Blanks are trimmed and capitals made small, unlike the pieces text, which is left alone.
    WriteLanguageSetting(s, " DE ");
    EXPECT_EQ(ReadLanguageSetting(s), "de");
}

// The stored text read back the lenient way, before ReadSpeedSetting's range
// check, which would turn every value outside 0 to 1 into 0.
float readBack(float value, std::string *text = nullptr) {
    MemorySettingsStore s;
    WriteSpeedSetting(s, value);
    const std::string stored = s.read("Zorbly", "Startup", "speed", "?");
    if (text)
        *text = stored;
    return LenientSingle(stored);
}

TEST(Settings, WrittenSpeedReadsBackAsTheSameNumber) {
    const struct {
        float value;
        const char *text;
    } known[] = {
        {0.0f, "0"},
        {0.0001f, "0.0001"},
        {0.0078125f, "0.0078125"},
        {0.0026f, "0.0026"},
        {0.0078f, "0.0078"},
        {0.5f, "0.5"},
        {1.0f / 3.0f, "0.33333334"},
        {12.0f, "12"},
        {0.000001f, "0.000001"},
    };
    for (const auto &k : known) {
        std::string text;
        // Comparing bits is stricter than ==, which takes 0 and -0 for equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(readBack(k.value, &text)),
                  std::bit_cast<std::uint32_t>(k.value))
            << k.text;
        EXPECT_EQ(text, k.text);
    }

    // Any finite number, tiny and huge included, comes back bit for bit, in a
    // plain decimal text without an exponent.
    std::mt19937 random(2024);
    // The fixed seed gives the same 20000 bit patterns on every run, so a failure can be repeated.
    // Using raw bits as floats spreads the values over all exponents, where a range of numbers
    // would hardly touch the tiny ones.
    for (int i = 0; i < 20000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Infinities and NaN do not come back as themselves; they are stored as "0", which the
        // next test covers.
        if (!std::isfinite(value))
            continue;
        std::string text;
        const float back = readBack(value, &text);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << text;
        ASSERT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
    }
    for (float edge :
         {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min()}) {
        EXPECT_EQ(readBack(edge), edge);
    }
}

TEST(Settings, SpeedThatIsNotFiniteIsStoredAsZero) {
    for (float value :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        std::string text;
        // Reading back as 0 would not be enough, since text that is not a number also reads as 0.
        // The check on the text shows that a plain "0" was written.
        EXPECT_EQ(readBack(value, &text), 0.0f);
        EXPECT_EQ(text, "0");
    }
}

} // namespace
} // namespace zorbly
