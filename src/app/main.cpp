#include "app/application.h"
#include "app/command_line.h"
#include "app/display_check.h"
#include "build_paths.h"
#include "children/book_folders.h"
#include "language/language.h"
#include "platform/data_folder.h"
#include "platform/ini_settings_store.h"
#include "settings/settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>

int main(int argc, char *argv[]) {
    // Answered before Qt starts, so that they need no display: the usage,
    // the version, and a mistake on the line (status 2).
    const std::vector<std::string> arguments(argv, argv + argc);
    if (const auto answer = zorbly::AnswerCommandLine(arguments)) {
        std::fputs(answer->text.c_str(), stdout);
        std::fputs(answer->error.c_str(), stderr);
        return answer->exitCode;
    }
    // Held until the program ends: one copy per child.
    zorbly::ChildStart child;
    if (const auto answer = zorbly::StartChild(arguments, zorbly::UserBookFolder(), child)) {
        std::fputs(answer->error.c_str(), stderr);
        return answer->exitCode;
    }
    // Removed by another copy while this one was taking them: nothing of
    // theirs is made outside the roster.
    if (!child.name.isEmpty() &&
        !zorbly::ListedChild(zorbly::UserBookFolder(), QFileInfo(child.books).fileName())) {
        zorbly::LetGoOfUnlistedChild(child);
        std::fputs("zorbly-chess: that child was removed from the list of children just now\n",
                   stderr);
        return 2;
    }
    std::fputs(child.warning.c_str(), stderr);
    // A display that cannot be reached is said plainly, with status 1;
    // Qt would end the program with an abort instead.
    if (const std::string problem = zorbly::DisplayProblem(); !problem.empty()) {
        std::fputs(problem.c_str(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorbly-chess"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zorbly.zorbly_chess"));
    zorbly::StartOptions options = zorbly::ReadStartOptions(QApplication::arguments());
    options.childBooks = child.books;
    options.childName = child.name;
    // The texts' language is settled before the first window is made: the
    // option, else the grown-ups' setting, else the desktop's language.
    {
        zorbly::IniSettingsStore settings(zorbly::Application::SettingsFolder());
        const QString language = zorbly::ChooseLanguage(
            options.language, QString::fromStdString(zorbly::ReadLanguageSetting(settings)),
            QLocale::system().uiLanguages());
        zorbly::InstallLanguage(language, {zorbly::DataFolder() + QStringLiteral("/translations"),
                                           QStringLiteral(ZORBLY_BUILD_TRANSLATIONS_DIR)});
    }
    zorbly::Application program(options);
    program.start();
    return app.exec();
}
