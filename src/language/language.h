#pragma once
// Which language the texts are shown in, and the translations that show them.
// English is the program's own; German, French and Spanish come as
// translations read at start. Books, settings and file names are the same in
// every language.
#include <QString>
#include <QStringList>

namespace zorbly {

// The two-letter codes the program has texts for, English first.
QStringList KnownLanguages();

// The language to show: the --language option when it names one, else the
// grown-ups' setting, else the first of the desktop's languages (the
// QLocale::uiLanguages() list: "de-DE", "fr", ...) that is known. A code the
// program has no texts for counts as English; it does not fall through.
QString ChooseLanguage(const QString &option, const QString &setting,
                       const QStringList &desktopLanguages);

// Loads the program's translation for `language` from the first folder that
// holds it (zorbly_<code>.qm), with Qt's own for its standard buttons, and
// installs both in the running application, in place of any installed
// before. English loads nothing. Returns false when the program's translation
// was not found; the texts are English then.
bool InstallLanguage(const QString &language, const QStringList &folders);

// The folder InstallLanguage read the program's translation from; empty for
// English. A helper program started later is told it, with the language.
QString LanguageFolder();

// The language whose texts are shown: what InstallLanguage installed, "en"
// before that or when it found nothing.
QString CurrentLanguage();

} // namespace zorbly
