/*
 * Keeps two guarded pointers for the whole process: the window last activated, and the window
 * whose latest WindowActivate changed that. A filter on the application object sees a watched
 * window's event before the window does, so both pointers are up to date when the window's own
 * handler asks isNewActivation(). A window that is destroyed turns its pointers null by itself.
 */
#include "widgets/activation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace zorbly {

namespace {

// Marks a watched window; the mark goes with the window.
constexpr const char *kWatched = "zorblyFormActivation";

QPointer<QWidget> &lastActive() {
    static QPointer<QWidget> form;
    return form;
}

// The window whose arriving WindowActivate was a new activation.
QPointer<const QWidget> &newlyActive() {
    static QPointer<const QWidget> form;
    return form;
}

class ActivationFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
            watched->property(kWatched).toBool()) {
            auto *form = static_cast<QWidget *>(watched);
            // A repeated activation clears the note: when B takes over from A this holds B, and a
            // second WindowActivate for B sets it to null.
            newlyActive() = FormActivation::activated(form) ? form : nullptr;
        }
        return false;
    }
};

} // namespace

void FormActivation::watch(QWidget *form) {
    static QPointer<ActivationFilter> filter;
    // The application owns the filter and deletes it; the guarded pointer is then null, so a later
    // application gets a filter of its own.
    if (!filter && QCoreApplication::instance()) {
        filter = new ActivationFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    form->setProperty(kWatched, true);
}

bool FormActivation::isNewActivation(const QWidget *form) {
    return form && newlyActive() == form;
}

bool FormActivation::activated(QWidget *form) {
    if (lastActive() == form)
        return false;
    lastActive() = form;
    return true;
}

QWidget *FormActivation::activeForm() {
    return lastActive();
}

void FormActivation::reset() {
    lastActive() = nullptr;
    newlyActive() = nullptr;
}

} // namespace zorbly
