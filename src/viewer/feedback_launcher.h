#pragma once
#include "viewer/feedback_viewer.h"
#include "viewer/viewer_channel.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QProcess;
class QWidget;

namespace zorbly {

class SettingsStore;

// The address the viewer shows: the "feedback" setting when there is one
// (a URL, or a file path), else the feedback page shipped with the program
// as a file:// URL, which works without a network.
QUrl FeedbackAddress(SettingsStore &store);

// The hub's "&FeedBack" menu. The viewer runs in the helper program
// zorbly-feedback-viewer, started the first time it is chosen and again
// after its frame was closed; the program itself never loads the web engine.
// The launcher hands the helper the address, answers its activations
// through the activation filter, shows the links it sends outside, and
// tells a new helper where the document count stood. When the helper
// cannot be found or started, the page opens in the desktop's own browser
// instead, so the menu is never dead.
class FeedbackLauncher {
public:
    explicit FeedbackLauncher(SettingsStore &store);
    // Ends the helper as the end of the program does.
    ~FeedbackLauncher();
    FeedbackLauncher(const FeedbackLauncher &) = delete;
    FeedbackLauncher &operator=(const FeedbackLauncher &) = delete;

    void setExternalOpener(FeedbackViewer::UrlOpener opener) { m_opener = std::move(opener); }
    // Asked with a stand-in widget for the frame each time the frame becomes
    // active; without a filter, every activation counts.
    void setActivationFilter(FeedbackViewer::ActivationFilter filter) {
        m_isNewActivation = std::move(filter);
    }
    // Where the frame keeps its placement; empty: not kept.
    void setSettingsFolder(const QString &folder) { m_settingsFolder = folder; }
    // The helper to run instead of the one looked for in helperFolders().
    void setHelperProgram(const QString &path) { m_helperProgram = path; }

    // mnuRegister Click.
    void open(QWidget *hub);
    // Closes the frame as its "&Back" does; the helper then ends.
    void closeViewer();
    // Closes the helper's input and waits up to `milliseconds` for it to
    // end; true when it ended by itself (or was not running).
    bool end(int milliseconds);

    bool isRunning() const;
    qint64 processId() const;
    // Document windows the viewer has made in this run, as last reported.
    int documentCount() const { return m_documentCount; }
    // The titles of the pages its browser windows have shown.
    QStringList pagesShown() const { return m_pages; }
    // Why the helper could not be started or ended badly (empty while
    // nothing failed).
    QString errorString() const { return m_error; }
    // The stand-in for the frame that the activation filter is asked about.
    QWidget *frameStandIn();

    // Where the helper is looked for, in order: beside the program, the
    // installed lib/zorbly-chess, and the build tree's folder.
    static QStringList helperFolders();
    static QString helperFileName();

private:
    QString findHelper() const;
    bool start();
    void send(const QByteArray &line);
    void readMessages();
    void openOutside(const QUrl &url);

    SettingsStore &m_store;
    FeedbackViewer::UrlOpener m_opener;
    FeedbackViewer::ActivationFilter m_isNewActivation;
    QString m_settingsFolder;
    QString m_helperProgram;
    std::unique_ptr<QProcess> m_process;
    LineSplitter m_lines;
    // The helper said its frame was closed.
    bool m_closing = false;
    std::unique_ptr<QWidget> m_standIn;
    int m_documentCount = 0;
    QStringList m_pages;
    QString m_error;
};

} // namespace zorbly
