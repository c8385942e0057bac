#pragma once
#include <QUrl>

namespace zorbly {

// Whether `target` is part of the site that `home` belongs to, which is as
// far as the viewer lets a child wander: the same scheme, host and port;
// for a page on disk, the home page's folder and the folders below it.
// Nothing belongs to an empty or invalid home.
bool SameSite(const QUrl &home, const QUrl &target);

} // namespace zorbly
