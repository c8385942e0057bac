#include "viewer/feedback_launcher.h"

#include "platform/data_folder.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace zorbly {

QUrl FeedbackAddress(SettingsStore& store) {
    const QString text = QString::fromStdString(ReadSettingText(store, FeedbackSetting)).trimmed();
    if (!text.isEmpty())
        return QUrl::fromUserInput(text);
    return QUrl::fromLocalFile(DataFolder() + QStringLiteral("/feedback/index.html"));
}

FeedbackLauncher::FeedbackLauncher(SettingsStore& store) : m_store(store) {}

// Deleting the loader leaves the plugin loaded, as it must stay: its
// windows may still be on the screen, and the engine cannot be started a
// second time in one process anyway.
FeedbackLauncher::~FeedbackLauncher() = default;

void FeedbackLauncher::setExternalOpener(FeedbackViewer::UrlOpener opener) {
    m_opener = std::move(opener);
    if (m_viewer)
        m_viewer->setExternalOpener(m_opener);
}

void FeedbackLauncher::setActivationFilter(FeedbackViewer::ActivationFilter filter) {
    m_isNewActivation = std::move(filter);
    if (m_viewer)
        m_viewer->setActivationFilter(m_isNewActivation);
}

QString FeedbackLauncher::pluginFileName() {
    return QStringLiteral(ZORBLY_VIEWER_PLUGIN_FILE);
}

QStringList FeedbackLauncher::pluginFolders() {
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QString bin = QCoreApplication::applicationDirPath();
        folders << bin << QDir::cleanPath(bin + QStringLiteral("/" ZORBLY_VIEWER_FROM_BIN));
    }
    folders << QStringLiteral(ZORBLY_VIEWER_BUILD_DIR);
    folders.removeDuplicates();
    return folders;
}

bool FeedbackLauncher::load() {
    if (m_viewer)
        return true;
    // Started after the application object without this, the engine
    // crashes on a real display.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        m_error = QStringLiteral("Qt::AA_ShareOpenGLContexts was not set before the "
                                 "application object was made");
        return false;
    }
    QStringList tried;
    for (const QString& folder : pluginFolders()) {
        const QString file = folder + QLatin1Char('/') + pluginFileName();
        if (!QFileInfo(file).isFile())
            continue;
        auto loader = std::make_unique<QPluginLoader>(file);
        auto* viewer = qobject_cast<FeedbackViewer*>(loader->instance());
        if (!viewer) {
            tried << loader->errorString();
            continue;
        }
        m_loader = std::move(loader);
        m_viewer = viewer;
        m_viewer->setSettingsStore(&m_store);
        if (m_opener)
            m_viewer->setExternalOpener(m_opener);
        if (m_isNewActivation)
            m_viewer->setActivationFilter(m_isNewActivation);
        m_error.clear();
        return true;
    }
    m_error = tried.isEmpty()
                  ? QStringLiteral("%1 is in none of: %2")
                        .arg(pluginFileName(), pluginFolders().join(QStringLiteral(", ")))
                  : tried.join(QLatin1Char('\n'));
    return false;
}

void FeedbackLauncher::open(QWidget* hub) {
    const QUrl address = FeedbackAddress(m_store);
    if (load()) {
        m_viewer->open(address.toString(), hub);
        return;
    }
    if (m_opener)
        m_opener(address);
    else
        QDesktopServices::openUrl(address);
}

} // namespace zorbly
