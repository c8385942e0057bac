#pragma once
// The arithmetic behind the speed dialog, kept apart from the widgets so it
// can be checked case by case. The value lives as the text the parent sees;
// every button reads it back, steps it and writes the result as text again.
#include <optional>
#include <string>
#include <string_view>

namespace zorbly {

class SpeedEdit {
public:
    static constexpr double kStep = 0.0005;
    // What "Faster" leaves when a step would go below zero: the glide still
    // waits a little, so it never turns into a jump.
    static constexpr double kSmallest = 0.000001;

    // Starts from the window's frame pause.
    explicit SpeedEdit(float pausetime = 0.0f);

    const std::string &text() const { return m_text; }
    // The parent typed. Text that is no number, or a number no glide can use
    // (see usable), leaves the last good value in force.
    void setText(std::string text);
    // A typed pause is taken when it is more than 0 and at most the slowest
    // pause a stored "speed" may hold: 0 or less makes every glide a jump,
    // and a huge value a glide that never ends.
    static bool usable(double seconds);

    // The value the buttons work on: the text when it is a number, else the
    // last good value.
    double value() const { return m_lastGood; }

    void Faster();
    void Slower();
    // Shows a frame pause that came from elsewhere (the recalibration).
    void showPausetime(float pausetime);
    // What "Close" gives the play window: the value in single precision.
    float pausetime() const { return static_cast<float>(m_lastGood); }

    // The longest text the dialog shows of a pause it did not have typed:
    // a single-precision pause in its shortest form needs up to nine
    // significant digits, and from kSmallest up that is at most 16
    // characters (0.00000 and nine digits); the steps from such a value stay
    // within it.
    static constexpr const char *kLongestShape = "0.00000888888888";

    // A whole text (blanks around it allowed) that is one finite decimal
    // number; nothing else counts.
    static std::optional<double> parse(std::string_view text);
    // The text of a computed value: rounded to 15 significant digits, as a
    // person would write it, then in the shortest plain form that reads back
    // as exactly that value ("0.0026", "0.000001", "0").
    static std::string format(double value);

private:
    void setValue(double value);

    std::string m_text;
    double m_lastGood = 0.0;
};

} // namespace zorbly
