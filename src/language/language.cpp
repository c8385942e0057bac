/*
 * Picks the language of the texts and installs its Qt translators. ChooseLanguage only works out a
 * code; InstallLanguage loads the files, and LanguageFolder and CurrentLanguage report its result.
 * The language, its folder and the installed translators are kept in function-local statics, which
 * removeInstalled puts back to English before each new load.
 */
#include "language/language.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include <vector>

namespace zorbly {

namespace {

QString &current() {
    static QString language = QStringLiteral("en");
    return language;
}

QString &currentFolder() {
    static QString folder;
    return folder;
}

// The translators installed last: the program's and Qt's own.
std::vector<QTranslator *> &installed() {
    static std::vector<QTranslator *> translators;
    return translators;
}

void removeInstalled() {
    for (QTranslator *translator : installed()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed().clear();
    current() = QStringLiteral("en");
    currentFolder().clear();
}

// "de_DE.UTF-8", "de-AT", "DE" -> "de".
QString primaryCode(const QString &name) {
    QString code = name.trimmed().toLower();
    // The hyphen stands first in the brackets so that it is a plain character, not a range.
    const qsizetype cut = code.indexOf(QRegularExpression(QStringLiteral("[-_.@]")));
    return cut < 0 ? code : code.left(cut);
}

} // namespace

QStringList KnownLanguages() {
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};
}

QString ChooseLanguage(const QString &option, const QString &setting,
                       const QStringList &desktopLanguages) {
    const QStringList known = KnownLanguages();
    // The first of the two that is not blank decides, known or not: option "it" with setting "de"
    // gives "en". The desktop list below is searched further instead, so "it-IT", "fr" gives "fr".
    for (const QString &asked : {option, setting}) {
        if (asked.trimmed().isEmpty())
            continue;
        const QString code = primaryCode(asked);
        return known.contains(code) ? code : QStringLiteral("en");
    }
    for (const QString &desktop : desktopLanguages) {
        const QString code = primaryCode(desktop);
        if (known.contains(code))
            return code;
    }
    return QStringLiteral("en");
}

bool InstallLanguage(const QString &language, const QStringList &folders) {
    // Clearing first means that each early return below leaves the texts English.
    removeInstalled();
    if (language == QLatin1String("en") || !KnownLanguages().contains(language))
        return false;
    auto *own = new QTranslator;
    QString loadedFrom;
    for (const QString &folder : folders) {
        // QTranslator::load tries shorter names when the full one is missing, so the exact file is
        // checked for first.
        if (!folder.isEmpty() &&
            QFileInfo::exists(folder + QStringLiteral("/zorbly_") + language +
                              QStringLiteral(".qm")) &&
            own->load(QStringLiteral("zorbly_") + language, folder)) {
            loadedFrom = folder;
            break;
        }
    }
    if (loadedFrom.isEmpty()) {
        delete own;
        return false;
    }
    // Qt's own texts: the Yes, No and OK of a message box.
    auto *qt = new QTranslator;
    if (qt->load(QStringLiteral("qtbase_") + language,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
        installed().push_back(qt);
    } else {
        delete qt;
    }
    // Qt asks the translator installed last first, so the program's own texts win over Qt's.
    QCoreApplication::installTranslator(own);
    installed().push_back(own);
    current() = language;
    currentFolder() = loadedFrom;
    return true;
}

QString LanguageFolder() {
    return currentFolder();
}

QString CurrentLanguage() {
    return current();
}

} // namespace zorbly
