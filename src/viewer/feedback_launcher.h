#pragma once
#include "viewer/feedback_viewer.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QPluginLoader;
class QWidget;

namespace zorbly {

class SettingsStore;

// The address the viewer shows: the "feedback" setting when there is one
// (a URL, or a file path), else the feedback page shipped with the program
// as a file:// URL, which works without a network.
QUrl FeedbackAddress(SettingsStore& store);

// The hub's "&FeedBack" menu. Loads the viewer plugin the first time it is
// chosen, hands it the settings store and the address, and keeps the
// plugin loaded for the rest of the run (its windows live in its code).
// When the plugin cannot be found or loaded, the page opens in the
// desktop's own browser instead, so the menu is never dead. The program
// must set Qt::AA_ShareOpenGLContexts before it makes its QApplication, as
// an engine loaded later needs; without it the viewer is not loaded either.
class FeedbackLauncher {
public:
    explicit FeedbackLauncher(SettingsStore& store);
    ~FeedbackLauncher();
    FeedbackLauncher(const FeedbackLauncher&) = delete;
    FeedbackLauncher& operator=(const FeedbackLauncher&) = delete;

    // Passed on to the viewer when it is loaded (and at once if it is).
    void setExternalOpener(FeedbackViewer::UrlOpener opener);
    void setActivationFilter(FeedbackViewer::ActivationFilter filter);

    // mnuRegister Click.
    void open(QWidget* hub);

    // The viewer once loaded, else null.
    FeedbackViewer* viewer() const { return m_viewer; }
    // Why the plugin could not be loaded (empty while nothing failed).
    QString errorString() const { return m_error; }

    // Where the plugin is looked for, in order: beside the program, the
    // installed lib/zorbly-chess, and the build tree's plugin folder.
    static QStringList pluginFolders();
    static QString pluginFileName();

private:
    bool load();

    SettingsStore& m_store;
    FeedbackViewer::UrlOpener m_opener;
    FeedbackViewer::ActivationFilter m_isNewActivation;
    std::unique_ptr<QPluginLoader> m_loader;
    FeedbackViewer* m_viewer = nullptr;
    QString m_error;
};

} // namespace zorbly
