/*
 * Builds one dialog for three questions: name and picture, name only, or picture only. The name
 * field and the picture buttons are made in each case and the part not asked for is hidden, so
 * name() and picture() can be called whatever was asked. Edits and clicks lead to updateOK, which
 * decides whether OK can be pressed; the caller reads the answers and has the name checked
 * elsewhere.
 */
#include "corner/child_dialog.h"

#include "children/roster.h"
#include "widgets/pictures.h"
#include "widgets/style.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorbly {

namespace {
constexpr int kPictureSide = 64;
constexpr int kPicturesPerRow = 6;
} // namespace

ChildDialog::ChildDialog(Ask ask, const QString &name, const QString &picture, QWidget *parent)
    : QDialog(parent), m_ask(ask) {
    setModal(true);
    setFont(SansFont(12, false));
    switch (ask) {
    case Ask::NameAndPicture:
        setWindowTitle(tr("Add a child"));
        break;
    case Ask::Name:
        setWindowTitle(tr("Rename %1").arg(name));
        break;
    case Ask::Picture:
        setWindowTitle(tr("A picture for %1").arg(name));
        break;
    }

    auto *layout = new QVBoxLayout(this);
    auto *nameLabel = new QLabel(tr("First name:"), this);
    txtName = new QLineEdit(name, this);
    txtName->setObjectName(QStringLiteral("txtName"));
    // No cut of its own: a pasted name that is too long is refused with a
    // word saying so, never cut short without one.
    layout->addWidget(nameLabel);
    layout->addWidget(txtName);
    const bool asksName = ask != Ask::Picture;
    nameLabel->setVisible(asksName);
    txtName->setVisible(asksName);

    m_pictures = new QButtonGroup(this);
    m_pictures->setExclusive(true);
    auto *grid = new QGridLayout;
    const QStringList &ids = ChildPictures();
    for (int i = 0; i < ids.size(); ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("picture-") + ids[i]);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIcon(PictureIcon(QStringLiteral("children/") + ids[i]));
        button->setIconSize(QSize(kPictureSide, kPictureSide));
        // The id only for a missing picture, and for screen readers.
        if (button->icon().isNull())
            button->setText(ids[i]);
        button->setAccessibleName(ids[i]);
        // A picture id that is not in the list leaves no button checked, so picture() is empty and
        // OK stays off until one is clicked, unless only the name is asked.
        button->setChecked(ids[i] == picture);
        // The index serves as the button's id, and picture() uses it to look the id up in
        // ChildPictures() again, so both must follow the same order.
        m_pictures->addButton(button, i);
        // With 6 to a row, index 7 lands in row 1, column 1, both counted from 0.
        grid->addWidget(button, i / kPicturesPerRow, i % kPicturesPerRow);
        pictureButtons.push_back(button);
    }
    if (ask != Ask::Name) {
        if (asksName)
            layout->addWidget(new QLabel(tr("Picture:"), this));
        layout->addLayout(grid);
    } else {
        // The buttons belong to the dialog and would show even without a layout, so they are
        // hidden one by one. The grid was never handed to a parent layout and must be deleted
        // here; that does not delete the buttons.
        for (QToolButton *button : pictureButtons)
            button->hide();
        delete grid;
    }

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtName, &QLineEdit::textChanged, this, [this] { updateOK(); });
    // idClicked reports clicks only. Code that checks a button with setChecked does not bring OK
    // up to date this way.
    connect(m_pictures, &QButtonGroup::idClicked, this, [this] { updateOK(); });
    // The starting name and picture were set before the signals were connected, so OK's first
    // state has to be worked out here.
    updateOK();
    if (asksName)
        txtName->setFocus();
}

// The text exactly as typed, outer spaces included; tidying is left to whoever takes it.
QString ChildDialog::name() const {
    return txtName->text();
}

QString ChildDialog::picture() const {
    const int id = m_pictures->checkedId();
    // checkedId() is -1 while no button is checked, which must not be used as an index.
    return id < 0 ? QString() : ChildPictures()[id];
}

// The part that was not asked for counts as answered. When both are asked, a name of spaces alone
// keeps OK off even with a picture chosen.
void ChildDialog::updateOK() {
    // Whether the name will do is the roster's to say; OK only waits for
    // something to be there.
    const bool named = m_ask == Ask::Picture || !txtName->text().trimmed().isEmpty();
    const bool pictured = m_ask == Ask::Name || !picture().isEmpty();
    cmdOK->setEnabled(named && pictured);
}

} // namespace zorbly
