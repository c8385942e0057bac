#include "platform/qt_dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

namespace zorbly {

namespace {
// The texts come in English; a translated one shows in the language chosen,
// any other (a path, a book's error) as it is.
QString toQt(const std::string &text) {
    return QCoreApplication::translate("Prompts", text.c_str());
}
} // namespace

QtDialogs::QtDialogs(QWidget *parent) : m_parent(parent) {}

void QtDialogs::setParent(QWidget *parent) {
    m_parent = parent;
}

void QtDialogs::message(const std::string &text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::translate("Prompts", "Zorbly Chess"),
                    toQt(text), QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtDialogs::askYesNo(const std::string &text, const std::string &title) {
    QMessageBox box(QMessageBox::Critical, toQt(title), toQt(text),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace zorbly
