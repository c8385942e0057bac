#include "viewer/kid_safe_page.h"

#include "viewer/feedback_note.h"
#include "viewer/site_policy.h"

#include <QChildEvent>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWidget>

namespace zorbly {

KidSafePage::KidSafePage(const QUrl &home, FeedbackViewer::UrlOpener opener,
                         QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent), m_home(home), m_opener(std::move(opener)) {
    // The engine turns a page's move to one of its own about: pages into a
    // blank one by itself, without asking: the view goes back to the page it
    // was on.
    connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        if (url.scheme() != QLatin1String("about")) {
            m_lastPage = url;
            return;
        }
        if (url == QUrl(QStringLiteral("about:blank")) || !m_lastPage.isValid())
            return;
        QTimer::singleShot(0, this, [this] {
            if (this->url().scheme() == QLatin1String("about"))
                setUrl(m_lastPage);
        });
    });
}

void KidSafePage::watchClicksIn(QWidget *view) {
    watch(view);
}

void KidSafePage::watch(QObject *object) {
    object->installEventFilter(this);
    // The engine draws into a widget of its own inside the view, made when
    // the first page loads and made anew when a page's process restarts.
    for (QObject *child : object->children())
        if (child->isWidgetType())
            watch(child);
}

bool KidSafePage::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watch(child);
        break;
    }
    // Only what the window system delivers is the user's hand; a page's
    // script cannot make one of these.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->spontaneous())
            m_pressed = true;
        break;
    case QEvent::MouseButtonRelease:
        if (event->spontaneous() && m_pressed) {
            m_pressed = false;
            m_clickUnused = true;
            m_sinceClick.start();
        }
        break;
    default:
        break;
    }
    return QWebEnginePage::eventFilter(watched, event);
}

bool KidSafePage::takeClick() {
    if (!m_clickUnused)
        return false;
    m_clickUnused = false;
    return m_sinceClick.isValid() && m_sinceClick.elapsed() <= kClickLifeMs;
}

bool KidSafePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    // about:blank is where frames start; it leads nowhere. The engine's
    // other about: pages, and the blocked mark it puts on the blank one,
    // would only blank the view.
    if (url.scheme() == QLatin1String("about"))
        return url == QUrl(QStringLiteral("about:blank"));
    // A click leads to one place at most, wherever that is.
    const bool clicked = isMainFrame && type == NavigationTypeLinkClicked && takeClick();
    if (url.scheme() == QLatin1String(kNoteScheme)) {
        // Only a page from this computer, and only when asked by hand.
        if (clicked && this->url().isLocalFile())
            keepNote(url);
        return false;
    }
    if (SameSite(m_home, url))
        return true;
    // Only a link the user clicked is worth following, and only outside.
    if (clicked && m_opener)
        m_opener(url);
    return false;
}

void KidSafePage::keepNote(const QUrl &request) {
    const QString saved = SaveFeedbackNote(FeedbackNoteFolder(), request.path(QUrl::FullyDecoded));
    const QByteArray argument = QJsonDocument(QJsonArray{saved}).toJson(QJsonDocument::Compact);
    runJavaScript(QStringLiteral("if (typeof zorblyNoteSaved === 'function') "
                                 "zorblyNoteSaved(%1[0]);")
                      .arg(QString::fromUtf8(argument)));
}

QWebEnginePage *KidSafePage::createWindow(WebWindowType) {
    // The click that asked for the window has had its answer.
    m_clickUnused = false;
    ++m_refusedWindows;
    return nullptr;
}

} // namespace zorbly
