// Which language the texts are shown in: the option, then the setting, then
// the desktop; a code the program has no texts for is English.
#include "language/language.h"

#include <gtest/gtest.h>

namespace zorbly {
namespace {

TEST(Language, TheOptionThenTheSettingThenTheDesktop) {
    const struct {
        const char *option;
        const char *setting;
        QStringList desktop;
        const char *chosen;
    } cases[] = {
        {"", "", {"de-DE", "de"}, "de"},
        {"", "", {"fr-CA"}, "fr"},
        {"", "", {"es_ES.UTF-8"}, "es"},
        // The first known language of the desktop's list wins.
        {"", "", {"nl-NL", "fr-FR", "de-DE"}, "fr"},
        {"", "", {"nl-NL"}, "en"},
        {"", "", {}, "en"},
        {"", "", {"C"}, "en"},
        {"", "es", {"de-DE"}, "es"},
        {"fr", "es", {"de-DE"}, "fr"},
        {"DE", "", {"en-GB"}, "de"},
        {" en ", "de", {"de-DE"}, "en"},
        // An unknown code asked for is English, not the next in line.
        {"xx", "de", {"de-DE"}, "en"},
        {"", "klingon", {"fr-FR"}, "en"},
        // Blank asks for nothing.
        {"  ", "", {"es-MX"}, "es"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            ChooseLanguage(QString::fromUtf8(c.option), QString::fromUtf8(c.setting), c.desktop)
                .toStdString(),
            c.chosen)
            << '"' << c.option << "\" \"" << c.setting << "\" "
            << c.desktop.join(QLatin1Char(',')).toStdString();
}

} // namespace
} // namespace zorbly
