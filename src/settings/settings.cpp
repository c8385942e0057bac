/*
 * Turns stored setting texts into values and back, without keeping any state of its own. A reader
 * gets its text through ReadSettingText, which has already put the default in place of a missing
 * or empty text, and then parses or trims it. Numbers take one of two paths: parseLeading accepts
 * a number with anything after it and serves the speed, while readWholeNumber wants the whole text
 * to be a 16-bit integer and serves the talk flag, the switches and the level. Range checks come
 * after parsing, so an odd text ends as a usable value instead of an error. Every writer ends in
 * one store.write call.
 */
#include "settings/settings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace zorbly {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The leading number of a text, ready for std::from_chars, which takes a
// minus sign but neither a plus sign nor blanks.
struct LeadingNumber {
    std::string_view text;
    bool negative = false;
    // The magnitude is at least 1, so a value out of range is an overflow
    // rather than an underflow.
    bool atLeastOne = false;
};

// Walks the text once with i: blanks, sign, digits, fraction, exponent. What it has passed at the
// end becomes the number's text. Nothing is converted here; parseLeading does that.
std::optional<LeadingNumber> scanNumber(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    const std::size_t signAt = i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaAt = i;

    // Decimal place of the first digit that is not 0: 1 for the units, 0 for
    // tenths, -1 for hundredths ... (only its sign matters).
    std::optional<long> firstPlace;
    std::size_t intDigits = 0;
    while (i + intDigits < n && isDigit(text[i + intDigits]))
        ++intDigits;
    // Only the first nonzero digit sets the place, so leading zeros do not count: "007" gives 1,
    // "120" gives 3 and "0.05" gives -1.
    for (std::size_t k = 0; k < intDigits && !firstPlace; ++k) {
        if (text[i + k] != '0')
            firstPlace = static_cast<long>(intDigits - k);
    }
    i += intDigits;
    std::size_t fracDigits = 0;
    if (i < n && text[i] == '.') {
        while (i + 1 + fracDigits < n && isDigit(text[i + 1 + fracDigits]))
            ++fracDigits;
        for (std::size_t k = 0; k < fracDigits && !firstPlace; ++k) {
            if (text[i + 1 + k] != '0')
                firstPlace = -static_cast<long>(k);
        }
        // A point with no digit after it is left out of the number, and an exponent behind it is
        // then not seen either: "5.e3" reads as 5.
        if (fracDigits > 0)
            i += 1 + fracDigits;
    }
    if (intDigits + fracDigits == 0)
        return std::nullopt;

    // An exponent counts only when at least one digit follows the "e".
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        bool expNegative = false;
        if (k < n && (text[k] == '+' || text[k] == '-')) {
            expNegative = text[k] == '-';
            ++k;
        }
        if (k < n && isDigit(text[k])) {
            // The cap keeps a long row of exponent digits from overflowing the long, and is still
            // far beyond what a double can hold.
            for (; k < n && isDigit(text[k]); ++k)
                exponent = std::min(exponent * 10 + (text[k] - '0'), 1000000L);
            if (expNegative)
                exponent = -exponent;
            // Moving i only here leaves a bare "e" outside the number, so "5em" reads as 5.
            i = k;
        }
    }

    LeadingNumber number;
    number.negative = negative;
    // "0.001e5" has place -2, and -2 + 5 = 3 is above 0, so it is at least 1 (it is 100). "1e-3"
    // gives 1 - 3 = -2, so it is not. A number made of zeros has no place and gives false.
    number.atLeastOne = firstPlace && *firstPlace + exponent > 0;
    const std::size_t from = negative ? signAt : mantissaAt;
    number.text = text.substr(from, i - from);
    return number;
}

template <typename T> T parseLeading(std::string_view text) {
    const std::optional<LeadingNumber> number = scanNumber(text);
    if (!number)
        return T(0);
    T value = 0;
    const char *first = number->text.data();
    const auto [end, error] = std::from_chars(first, first + number->text.size(), value);
    (void)end;
    // std::from_chars reports too large and too small with the same error and leaves value
    // unchanged, so atLeastOne has to tell them apart: "1e999" becomes infinity, "1e-999" becomes
    // 0.
    if (error == std::errc::result_out_of_range) {
        value = number->atLeastOne ? std::numeric_limits<T>::infinity() : T(0);
        if (number->negative)
            value = -value;
    } else if (error != std::errc()) {
        value = 0;
    }
    return value;
}

} // namespace

double LenientNumber(std::string_view text) {
    return parseLeading<double>(text);
}

float LenientSingle(std::string_view text) {
    return parseLeading<float>(text);
}

float ReadSpeedSetting(SettingsStore &store) {
    const float seconds = LenientSingle(ReadSettingText(store, SpeedSetting));
    // Both ends of the range are allowed, and the infinity an overflow leaves is refused: "0.05 s"
    // gives 0.05, "1.5" gives 0.
    const bool usable = std::isfinite(seconds) && seconds >= 0.0f && seconds <= kSlowestStoredSpeed;
    return usable ? seconds : 0.0f;
}

std::string SpeedText(float seconds) {
    if (!std::isfinite(seconds))
        return "0";
    // Fixed notation keeps the stored text plain to a person reading the
    // file; shortest round trip keeps it exact. The smallest float needs
    // under 60 characters this way.
    char buffer[128];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    // std::to_chars writes no terminating zero, so the string is built from the end pointer.
    return std::string(buffer, result.ptr);
}

// The range is not checked on writing: 2.0f is stored as "2", and ReadSpeedSetting turns it into
// 0.
void WriteSpeedSetting(SettingsStore &store, float seconds) {
    store.write(std::string(SpeedSetting.application), std::string(SpeedSetting.section),
                std::string(SpeedSetting.key), SpeedText(seconds));
}

namespace {

// A whole 16-bit number, blanks around it allowed; nothing for anything else.
std::optional<std::int16_t> readWholeNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // std::from_chars takes no plus sign. Asking for a digit behind it keeps "+-5" from passing as
    // -5.
    if (text.size() > 1 && text.front() == '+' && isDigit(text[1]))
        text.remove_prefix(1);
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text: "12abc" stops early and "40000" does not fit 16 bits, so
    // both give nothing. An empty text fails with an error.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::int16_t wholeNumber(std::string_view text) {
    return readWholeNumber(text).value_or(0);
}

template <typename T>
void writeSetting(SettingsStore &store, const Setting<T> &setting, const std::string &text) {
    store.write(std::string(setting.application), std::string(setting.section),
                std::string(setting.key), text);
}

} // namespace

std::int16_t ReadTalkSetting(SettingsStore &store) {
    return wholeNumber(ReadSettingText(store, TalkSetting));
}

bool ReadCartoonBlackSetting(SettingsStore &store) {
    return wholeNumber(ReadSettingText(store, CartoonBlackSetting)) != 0;
}

void WriteCartoonBlackSetting(SettingsStore &store, bool on) {
    store.write(std::string(CartoonBlackSetting.application),
                std::string(CartoonBlackSetting.section), std::string(CartoonBlackSetting.key),
                on ? "1" : "0");
}

std::string ReadPiecesSetting(SettingsStore &store) {
    return ReadSettingText(store, PiecesSetting);
}

std::string ReadFeedbackMailSetting(SettingsStore &store) {
    const std::string text = ReadSettingText(store, FeedbackMailSetting);
    const auto first = text.find_first_not_of(" \t\r\n");
    // A text of blanks only is not empty to ReadSettingText and so gets this far; without this
    // return, substr would throw on npos.
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool ReadSwitch(SettingsStore &store, const Setting<bool> &setting) {
    const auto number = readWholeNumber(ReadSettingText(store, setting));
    if (!number)
        return setting.defaultText != "0";
    return *number != 0;
}

void WriteSwitch(SettingsStore &store, const Setting<bool> &setting, bool on) {
    writeSetting(store, setting, on ? "1" : "0");
}

int ReadLevelSetting(SettingsStore &store) {
    const int level = wholeNumber(ReadSettingText(store, LevelSetting));
    // A level out of range goes to 0, not to the nearest bound: 9 gives 0, not 5.
    // WriteLevelSetting applies the same rule before storing.
    return level >= 0 && level <= kLevelCount ? level : 0;
}

void WriteLevelSetting(SettingsStore &store, int level) {
    writeSetting(store, LevelSetting,
                 std::to_string(level >= 0 && level <= kLevelCount ? level : 0));
}

std::string ReadLanguageSetting(SettingsStore &store) {
    std::string text = ReadSettingText(store, LanguageSetting);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // Only the letters A to Z change, whatever the locale; " DE " ends as "de".
    // WriteLanguageSetting stores its text as given, so this clean-up happens on reading alone.
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void WriteLanguageSetting(SettingsStore &store, const std::string &language) {
    writeSetting(store, LanguageSetting, language);
}

} // namespace zorbly
