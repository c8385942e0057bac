/*
 * Runs the feedback viewer as a child process and exchanges messages with it over its standard
 * input and output. Opening works out the address, waits out a helper that is closing, starts a
 * new one if none runs and sends it the address; if the start fails, the address goes to the
 * external opener. Answers come in through the process's signals to readMessages, which updates
 * the document count, the page titles and m_closing. Each start resets the line splitter and
 * m_closing, while the count and titles carry over.
 */
#include "viewer/feedback_launcher.h"

#include "language/language.h"
#include "platform/data_folder.h"
#include "settings/settings.h"
#include "viewer/viewer_channel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>

namespace zorbly {

QUrl FeedbackAddress(SettingsStore &store) {
    // A setting of nothing but blanks trims to empty and counts as not set.
    const QString text = QString::fromStdString(ReadSettingText(store, FeedbackSetting)).trimmed();
    if (!text.isEmpty())
        return QUrl::fromUserInput(text);
    return QUrl::fromLocalFile(DataFolder() + QStringLiteral("/feedback/index.html"));
}

FeedbackLauncher::FeedbackLauncher(SettingsStore &store) : m_store(store) {}

FeedbackLauncher::~FeedbackLauncher() {
    // The helper gets three seconds to leave, then a kill and at most one more, so destruction can
    // block for about four seconds.
    end(3000);
}

QString FeedbackLauncher::helperFileName() {
    return QStringLiteral(ZORBLY_VIEWER_PROGRAM);
}

QStringList FeedbackLauncher::helperFolders() {
    return ProgramLibFolders();
}

QString FeedbackLauncher::findHelper() const {
    // A helper set by hand is the only candidate: if it cannot be run the result is empty, and the
    // folders are not searched.
    if (!m_helperProgram.isEmpty())
        return QFileInfo(m_helperProgram).isExecutable() ? m_helperProgram : QString();
    for (const QString &folder : helperFolders()) {
        const QFileInfo file(folder + QLatin1Char('/') + helperFileName());
        // A folder usually has its execute bit set too, so isExecutable alone would accept one of
        // that name.
        if (file.isFile() && file.isExecutable())
            return file.filePath();
    }
    return QString();
}

bool FeedbackLauncher::isRunning() const {
    return m_process && m_process->state() != QProcess::NotRunning;
}

qint64 FeedbackLauncher::processId() const {
    return isRunning() ? m_process->processId() : 0;
}

QWidget *FeedbackLauncher::frameStandIn() {
    // Made once and kept, so the filter is asked about the same widget each time, under the object
    // name the real frame carries.
    if (!m_standIn) {
        m_standIn = std::make_unique<QWidget>();
        m_standIn->setObjectName(QStringLiteral("frmBrowserMain"));
    }
    return m_standIn.get();
}

bool FeedbackLauncher::start() {
    const QString program = findHelper();
    if (program.isEmpty()) {
        m_error = m_helperProgram.isEmpty()
                      ? QStringLiteral("%1 is in none of: %2")
                            .arg(helperFileName(), helperFolders().join(QStringLiteral(", ")))
                      : QStringLiteral("%1 is not a program").arg(m_helperProgram);
        return false;
    }
    QStringList arguments{QStringLiteral("--documents"), QString::number(m_documentCount)};
    if (!m_settingsFolder.isEmpty())
        arguments << QStringLiteral("--settings") << m_settingsFolder;
    // The helper shows its texts in the program's language.
    if (!LanguageFolder().isEmpty())
        arguments << QStringLiteral("--language") << CurrentLanguage()
                  << QStringLiteral("--translations") << LanguageFolder();

    m_process = std::make_unique<QProcess>();
    // A partial line left by the previous helper must not be joined to the first one from the new
    // helper.
    m_lines = LineSplitter();
    m_closing = false;
    // What the helper prints goes where the program's own messages go.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, m_process.get(),
                     [this] { readMessages(); });
    QProcess *process = m_process.get();
    QObject::connect(process, &QProcess::finished, process,
                     [this, process](int code, QProcess::ExitStatus status) {
                         // Output still waiting when the helper exits is read here, so a last
                         // message is not lost.
                         readMessages();
                         if (status != QProcess::NormalExit || code != 0)
                             m_error = QStringLiteral("The feedback viewer stopped: %1")
                                           .arg(status == QProcess::NormalExit
                                                    ? QStringLiteral("exit status %1").arg(code)
                                                    : process->errorString());
                     });
    m_process->start(program, arguments);
    // Blocks for up to ten seconds. On failure the process object is dropped, and open falls back
    // to the external opener.
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("%1: %2").arg(program, m_process->errorString());
        m_process.reset();
        return false;
    }
    m_error.clear();
    return true;
}

void FeedbackLauncher::send(const QByteArray &line) {
    if (isRunning())
        m_process->write(line);
}

void FeedbackLauncher::readMessages() {
    if (!m_process)
        return;
    for (const QByteArray &line : m_lines.append(m_process->readAllStandardOutput())) {
        const auto message = DecodeViewerMessage(line);
        if (!message)
            continue;
        if (message->word == "activated") {
            if (!m_isNewActivation || m_isNewActivation(frameStandIn()))
                send(EncodeViewerMessage("browse"));
        } else if (message->word == "documents") {
            bool number = false;
            const int count = message->text.toInt(&number);
            // The count never goes down: with 4 kept, a report of 3 or of no number is ignored and
            // 6 is taken. The next helper is started with this value, so its numbering goes on
            // from there.
            if (number && count >= m_documentCount)
                m_documentCount = count;
        } else if (message->word == "page") {
            m_pages << message->text;
        } else if (message->word == "closed") {
            // Only noted here; the next open waits for this helper to end before it starts
            // another.
            m_closing = true;
        } else if (message->word == "outside") {
            const QUrl url(message->text, QUrl::StrictMode);
            // An address without a scheme is relative and is dropped.
            if (url.isValid() && !url.isRelative())
                openOutside(url);
        }
    }
}

void FeedbackLauncher::openOutside(const QUrl &url) {
    if (m_opener)
        m_opener(url);
    else
        QDesktopServices::openUrl(url);
}

void FeedbackLauncher::open(QWidget * /*hub*/) {
    const QUrl address = FeedbackAddress(m_store);
    // A helper whose frame was closed is on its way out and takes no more
    // messages: the next one starts afresh and numbers its documents on.
    if (m_closing)
        end(5000);
    if (!isRunning() && !start()) {
        openOutside(address);
        return;
    }
    send(EncodeViewerMessage("open", address.toString()));
}

void FeedbackLauncher::closeViewer() {
    send(EncodeViewerMessage("close"));
}

bool FeedbackLauncher::end(int milliseconds) {
    if (!isRunning())
        return true;
    // The helper takes the end of its input as the order to quit; what was already written is
    // still delivered first.
    m_process->closeWriteChannel();
    if (m_process->waitForFinished(milliseconds))
        return m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
    m_process->kill();
    m_process->waitForFinished(1000);
    return false;
}

} // namespace zorbly
