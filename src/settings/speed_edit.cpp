#include "settings/speed_edit.h"

#include "settings/settings.h"

#include <charconv>
#include <cmath>

namespace zorbly {

SpeedEdit::SpeedEdit(float pausetime) {
    showPausetime(pausetime);
}

void SpeedEdit::showPausetime(float pausetime) {
    // The float's own shortest text, so 0.0001f shows as "0.0001" and not as
    // the longer double it widens to.
    m_text = SpeedText(pausetime);
    m_lastGood = parse(m_text).value_or(0.0);
}

void SpeedEdit::setText(std::string text) {
    m_text = std::move(text);
    if (const auto number = parse(m_text); number && usable(*number))
        m_lastGood = *number;
}

bool SpeedEdit::usable(double seconds) {
    // Judged as Close hands it on, in single precision.
    const auto single = static_cast<float>(seconds);
    return single > 0.0f && seconds <= kSlowestStoredSpeed;
}

void SpeedEdit::Faster() {
    double next = m_lastGood - kStep;
    if (next < 0.0)
        next = kSmallest;
    setValue(next);
}

void SpeedEdit::Slower() {
    setValue(m_lastGood + kStep);
}

void SpeedEdit::setValue(double value) {
    m_text = format(value);
    m_lastGood = parse(m_text).value_or(0.0);
}

std::optional<double> SpeedEdit::parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // from_chars would take "inf" and "nan"; a glide pause must be a number
    // a person can read, so only digits, a point, a sign and an exponent pass.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E'))
            return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string SpeedEdit::format(double value) {
    if (!std::isfinite(value))
        return "0";
    // Adding 0.0005 five times to 0.0001 leaves 0.0026000000000000003; fifteen
    // digits are all a double holds for sure, so the step result is cut there.
    char rounded[64];
    const auto cut =
        std::to_chars(rounded, rounded + sizeof rounded, value, std::chars_format::scientific, 14);
    double clean = 0.0;
    std::from_chars(rounded, cut.ptr, clean);
    if (clean == 0.0)
        clean = 0.0; // no "-0"
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, clean, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

} // namespace zorbly
