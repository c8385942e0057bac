#include "platform/qt_dialogs.h"

#include <QMessageBox>
#include <QString>

namespace zorbly {

namespace {
QString toQt(const std::string &text) {
    return QString::fromStdString(text);
}
} // namespace

QtDialogs::QtDialogs(QWidget *parent) : m_parent(parent) {}

void QtDialogs::setParent(QWidget *parent) {
    m_parent = parent;
}

void QtDialogs::message(const std::string &text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zorbly Chess"), toQt(text),
                    QMessageBox::Ok, m_parent);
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
