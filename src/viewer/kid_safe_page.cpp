#include "viewer/kid_safe_page.h"

#include "viewer/site_policy.h"

namespace zorbly {

KidSafePage::KidSafePage(const QUrl &home, FeedbackViewer::UrlOpener opener,
                         QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent), m_home(home), m_opener(std::move(opener)) {}

bool KidSafePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    // about:blank is where frames start; it leads nowhere.
    if (url.scheme() == QLatin1String("about") || SameSite(m_home, url))
        return true;
    // Only a link the user clicked is worth following, and only outside.
    if (isMainFrame && type == NavigationTypeLinkClicked && m_opener)
        m_opener(url);
    return false;
}

QWebEnginePage *KidSafePage::createWindow(WebWindowType) {
    ++m_refusedWindows;
    return nullptr;
}

} // namespace zorbly
