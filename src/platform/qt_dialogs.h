#pragma once
// The message boxes of services.h on Qt Widgets.
#include "platform/services.h"

#include <QPointer>

class QWidget;

namespace zorbly {

// Message boxes over the given parent window (none: centred on the screen).
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget *parent = nullptr);
    void setParent(QWidget *parent);

    // An OK box titled "Zorbly Chess", without an icon.
    void message(const std::string &text) override;
    // A Yes/No box with the stop icon and No as the default button.
    bool askYesNo(const std::string &text, const std::string &title) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace zorbly
