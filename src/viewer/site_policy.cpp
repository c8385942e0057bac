/*
 * Refuses step by step: validity, scheme and host first, then a page on disk is judged by its
 * folder and any other page by its port.
 */
#include "viewer/site_policy.h"

namespace zorbly {

namespace {

QString folderOf(const QUrl &url) {
    QString path = url.adjusted(QUrl::RemoveFilename | QUrl::NormalizePathSegments).path();
    // The closing slash makes the prefix test stop at a whole folder name, so "/a/kid/" does not
    // take in "/a/kidding/x.html".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

bool SameSite(const QUrl &home, const QUrl &target) {
    if (!home.isValid() || home.isEmpty() || !target.isValid())
        return false;
    if (home.scheme().compare(target.scheme(), Qt::CaseInsensitive) != 0)
        return false;
    if (home.host().compare(target.host(), Qt::CaseInsensitive) != 0)
        return false;
    if (home.isLocalFile()) {
        // Normalising first keeps "../" from climbing out of the folder.
        const QString path = target.adjusted(QUrl::NormalizePathSegments).path();
        return path.startsWith(folderOf(home)) && !path.contains(QLatin1String("/../"));
    }
    if (home.host().isEmpty())
        return false;
    // An address without a port counts as using the usual one, so https alone matches https with
    // 443.
    const int defaultPort = home.scheme() == QLatin1String("https") ? 443 : 80;
    return home.port(defaultPort) == target.port(defaultPort);
}

} // namespace zorbly
