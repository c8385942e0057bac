/*
 * Keeps one program-wide QPointer to the window last activated; the pointer turns null by itself
 * when that window is destroyed.
 */
#include "app/form_activation.h"

namespace zorbly {

namespace {
QPointer<QWidget> &lastActive() {
    static QPointer<QWidget> form;
    return form;
}
} // namespace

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
}

} // namespace zorbly
