/*
 * Runs the window through which a grown-up changes children, levels, marks and shared settings.
 * Each list row carries a player's name as its data, and currentPlayer() reads it back, so the
 * list's selection decides whom the level box and the buttons act on. A roster change goes from a
 * question or dialog to m_model, its result through told(), and on success the list is filled
 * again before the shell hears of it. An empty name stands for the player with no child
 * throughout. The window keeps no copy of levels or switches: it asks the model when it shows
 * them.
 */
#include "corner/corner_window.h"

#include "books/puzzle_book.h"
#include "corner/child_dialog.h"
#include "widgets/pictures.h"
#include "widgets/screen.h"
#include "widgets/style.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorbly {

namespace {
constexpr int kListPicture = 40;
} // namespace

// m_model is declared before m_playing in the class, so it gets its copy of playingChild before
// the move empties it. Swapping those two members would hand the model a moved-from name. The
// shell is held by reference and must outlive this window.
CornerWindow::CornerWindow(QString dataFolder, QString installedBooks, SettingsStore &settings,
                           Shell &shell, ChildReportMaker MakeChildReport, QString playingChild,
                           QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_model(std::move(dataFolder), std::move(installedBooks), settings, playingChild),
      m_playing(std::move(playingChild)), m_shell(shell), m_makeReport(std::move(MakeChildReport)) {
    setObjectName(QStringLiteral("frmCorner"));
    setWindowTitle(tr("Grown-ups' corner"));
    setFont(SansFont(10, false));
    const QIcon icon = PictureIcon(QStringLiteral("icon"));
    // A null icon is passed over, so the window keeps the one it takes from the application.
    if (!icon.isNull())
        setWindowIcon(icon);

    // The children ----------------------------------------------------------
    auto *children = new QGroupBox(tr("Children"), this);
    lstPlayers = new QListWidget(children);
    lstPlayers->setObjectName(QStringLiteral("lstPlayers"));
    lstPlayers->setIconSize(QSize(kListPicture, kListPicture));
    lstPlayers->setMinimumWidth(220);
    cmdAdd = new QPushButton(tr("Add a child..."), children);
    cmdRename = new QPushButton(tr("Rename..."), children);
    cmdPicture = new QPushButton(tr("Picture..."), children);
    cmdRemove = new QPushButton(tr("Remove..."), children);
    cmdEmptyTrash = new QPushButton(tr("Empty the trash..."), children);
    cmdBringBack = new QPushButton(tr("Bring back..."), children);
    cmdBringBack->setToolTip(tr("Bring back a child who was removed, from the trash"));
    auto *childButtons = new QGridLayout;
    childButtons->addWidget(cmdAdd, 0, 0, 1, 2);
    childButtons->addWidget(cmdRename, 1, 0);
    childButtons->addWidget(cmdPicture, 1, 1);
    childButtons->addWidget(cmdRemove, 2, 0);
    childButtons->addWidget(cmdEmptyTrash, 2, 1);
    childButtons->addWidget(cmdBringBack, 3, 1);
    auto *childLayout = new QVBoxLayout(children);
    childLayout->addWidget(lstPlayers);
    childLayout->addLayout(childButtons);

    // The player chosen -----------------------------------------------------
    grpPlayer = new QGroupBox(this);
    cboLevel = new QComboBox(grpPlayer);
    cboLevel->setObjectName(QStringLiteral("cboLevel"));
    // The index in this box is the level itself: 0 is the first book, 3 is "Level 3". The
    // activated signal and setCurrentIndex() rely on it without converting, so an entry put in
    // front would shift each level by one.
    cboLevel->addItem(tr("The first book"));
    for (int level = 1; level <= kLevelCount; ++level)
        cboLevel->addItem(tr("Level %1").arg(level));
    cmdResetAll = new QPushButton(tr("Reset all marks..."), grpPlayer);
    cboBook = new QComboBox(grpPlayer);
    cboBook->setObjectName(QStringLiteral("cboBook"));
    // Here the index is one less than the book number, and resetBookMarks() adds the one back.
    for (int book = 1; book <= kBooks; ++book)
        cboBook->addItem(tr("Book %1").arg(book));
    cmdResetBook = new QPushButton(tr("Reset this book's marks..."), grpPlayer);
    cmdReport = new QPushButton(tr("Report..."), grpPlayer);
    // The member is tested, not the constructor's parameter, which has been moved from by now.
    cmdReport->setVisible(bool(m_makeReport));
    auto *playerLayout = new QGridLayout(grpPlayer);
    playerLayout->addWidget(new QLabel(tr("Puzzles:"), grpPlayer), 0, 0);
    playerLayout->addWidget(cboLevel, 0, 1);
    playerLayout->addWidget(cmdResetAll, 1, 1);
    playerLayout->addWidget(cboBook, 2, 0);
    playerLayout->addWidget(cmdResetBook, 2, 1);
    playerLayout->addWidget(cmdReport, 3, 1);

    // Everyone --------------------------------------------------------------
    auto *everyone = new QGroupBox(tr("For everyone"), this);
    // This layout has to exist before the first addSwitch() call, which adds its box to
    // parent->layout() and would find a null pointer there.
    auto *everyoneLayout = new QVBoxLayout(everyone);
    cmdSpeed = new QPushButton(tr("Glide speed..."), everyone);
    everyoneLayout->addWidget(cmdSpeed);
    addSwitch(chkVoice, tr("Voice"), VoiceSetting, everyone);
    addSwitch(chkMusic, tr("Music"), MusicSetting, everyone);
    addSwitch(chkEffects, tr("Sound effects"), EffectsSetting, everyone);
    addSwitch(chkFullScreen, tr("Full screen"), FullScreenSetting, everyone);
    addSwitch(chkLock, tr("Lock (closing, Reset, Speed and FeedBack ask a grown-up)"), LockSetting,
              everyone);
    addSwitch(chkNextLevel, tr("Go on to the next level when a level is done"), NextLevelSetting,
              everyone);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    cmdClose = new QPushButton(tr("Close"), this);

    auto *right = new QVBoxLayout;
    right->addWidget(grpPlayer);
    right->addWidget(everyone);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addWidget(children, 1);
    columns->addLayout(right, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblStatus, 1);
    bottom->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);

    // The signal's row number is dropped because showPlayer() reads the current item itself.
    connect(lstPlayers, &QListWidget::currentRowChanged, this, [this] { showPlayer(); });
    connect(cmdAdd, &QPushButton::clicked, this, &CornerWindow::addChild);
    connect(cmdRename, &QPushButton::clicked, this, &CornerWindow::renameChild);
    connect(cmdPicture, &QPushButton::clicked, this, &CornerWindow::changePicture);
    connect(cmdRemove, &QPushButton::clicked, this, &CornerWindow::removeChild);
    connect(cmdEmptyTrash, &QPushButton::clicked, this, &CornerWindow::emptyTrash);
    connect(cmdBringBack, &QPushButton::clicked, this, &CornerWindow::bringBack);
    connect(cmdResetAll, &QPushButton::clicked, this, &CornerWindow::resetAllMarks);
    connect(cmdResetBook, &QPushButton::clicked, this, &CornerWindow::resetBookMarks);
    connect(cmdReport, &QPushButton::clicked, this, &CornerWindow::openReport);
    connect(cmdSpeed, &QPushButton::clicked, this, [this] { m_shell.openSpeedDialog(this); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // activated comes only from a choice made by the user, not from setCurrentIndex(). With
    // currentIndexChanged, merely showing another player would store a level for them.
    connect(cboLevel, &QComboBox::activated, this, [this](int level) {
        if (told(m_model.setLevel(currentPlayer(), level))) {
            lblStatus->setText(
                tr("%1 now plays %2.").arg(playerText(currentPlayer()), cboLevel->itemText(level)));
            m_shell.cornerSettingsChanged();
        }
        // The box is set from the model whether or not the change was made. If level 2 is stored
        // and a choice of 4 is refused, the box has already moved to 4 and goes back to 2 here.
        cboLevel->setCurrentIndex(m_model.level(currentPlayer()));
    });

    // After a failed load the list is still filled, so the row for no child is there and the rest
    // of the window can be used. fillPlayers() leaves lblStatus alone, so the problem stays in
    // view.
    if (!m_model.load())
        lblStatus->setText(m_model.roster().problem());
    fillPlayers(m_playing);
    // The size is settled before the window is centred, as a later change of size would put it off
    // centre.
    adjustSize();
    CentreOnScreen(this);
}

// box is a reference to the member pointer, so the new check box ends up in the window's own
// field. The handler keeps a reference to setting, not a copy: pass an object that outlives the
// box, never a temporary.
void CornerWindow::addSwitch(QCheckBox *&box, const QString &text, const Setting<bool> &setting,
                             QWidget *parent) {
    box = new QCheckBox(text, parent);
    // The key is given with its length, so it need not end in a null character.
    box->setObjectName(QStringLiteral("chk") +
                       QString::fromLatin1(setting.key.data(), qsizetype(setting.key.size())));
    // The stored value is shown before the signal is connected. The other way round, opening the
    // window with a switch on would store it again and notify the shell.
    box->setChecked(m_model.switchOn(setting));
    parent->layout()->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this, &setting](bool on) {
        m_model.setSwitch(setting, on);
        m_shell.cornerSettingsChanged();
    });
}

// No current row gives the same empty name as the row for no child, so callers cannot tell the two
// apart.
QString CornerWindow::currentPlayer() const {
    const QListWidgetItem *item = lstPlayers->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

bool CornerWindow::choosePlayer(const QString &name) {
    for (int row = 0; row < lstPlayers->count(); ++row) {
        const QString player = lstPlayers->item(row)->data(Qt::UserRole).toString();
        // Apart from an exact match, two names are the same player when the roster finds the same
        // entry for both, which leaves the rule for comparing names to the roster. The check that
        // name is found at all matters: two unknown names both give null and would otherwise count
        // as equal.
        if (player == name || (!name.isEmpty() && m_model.roster().find(name) &&
                               m_model.roster().find(name) == m_model.roster().find(player))) {
            lstPlayers->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// The name is held both here and in the model, so the two are set together. An empty name, or one
// not in the list, leaves the chosen row as it is.
void CornerWindow::setPlayingChild(const QString &name) {
    m_playing = name;
    m_model.setPlayingChild(name);
    if (!name.isEmpty())
        choosePlayer(name);
}

void CornerWindow::reload() {
    // The name is taken before fillPlayers() clears the list. If that child has gone from the
    // roster, the choice falls back to the row for no child.
    const QString chosen = currentPlayer();
    if (m_model.load())
        lblStatus->clear();
    else
        lblStatus->setText(m_model.roster().problem());
    fillPlayers(chosen);
}

void CornerWindow::closeEvent(QCloseEvent *event) {
    QWidget::closeEvent(event);
    // The base class handles the event first, so closed() is sent only for a close that was
    // accepted.
    if (event->isAccepted())
        emit closed();
}

void CornerWindow::fillPlayers(const QString &choose) {
    // Clearing and filling would otherwise send currentRowChanged while the list is half built,
    // and showPlayer() would run on it. The signals stay blocked until the function returns, which
    // is why showPlayer() is called by hand at the end.
    const QSignalBlocker quiet(lstPlayers);
    lstPlayers->clear();
    auto *nobody = new QListWidgetItem(tr("No child chosen"), lstPlayers);
    // The player is known by this data, not by the row's text, which is translated.
    nobody->setData(Qt::UserRole, QString());
    for (const Child &child : m_model.roster().children()) {
        auto *item = new QListWidgetItem(PictureIcon(QStringLiteral("children/") + child.picture),
                                         child.name, lstPlayers);
        item->setData(Qt::UserRole, child.name);
    }
    // Row 0 was added before the children, so this fallback exists even with an empty roster.
    if (!choosePlayer(choose))
        lstPlayers->setCurrentRow(0);
    showPlayer();
}

QString CornerWindow::playerText(const QString &name) const {
    return name.isEmpty() ? tr("The player with no child chosen") : name;
}

void CornerWindow::showPlayer() {
    const QString player = currentPlayer();
    const bool isChild = !player.isEmpty();
    grpPlayer->setTitle(isChild ? tr("Puzzles for %1").arg(player)
                                : tr("Puzzles when no child is chosen"));
    cboLevel->setCurrentIndex(m_model.level(player));
    cmdRename->setEnabled(isChild);
    cmdPicture->setEnabled(isChild);
    cmdRemove->setEnabled(isChild);
}

bool CornerWindow::ask(const QString &question) {
    // No is the default button, so pressing Return without reading changes nothing.
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

bool CornerWindow::told(const RosterChange &change) {
    if (change.ok())
        return true;
    // The message of an earlier success is removed, so it cannot be taken for the outcome of the
    // refused change.
    lblStatus->clear();
    QMessageBox::warning(this, windowTitle(), change.problem);
    return false;
}

void CornerWindow::addChild() {
    ChildDialog dialog(ChildDialog::Ask::NameAndPicture, QString(), QString(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!told(m_model.addChild(dialog.name(), dialog.picture())))
        return;
    fillPlayers(dialog.name());
    // The name is read back from the list, so the message spells it as the roster does, which may
    // differ from what was typed.
    lblStatus->setText(tr("%1 was added.").arg(currentPlayer()));
    m_shell.cornerSettingsChanged();
}

void CornerWindow::renameChild() {
    const QString player = currentPlayer();
    // This pointer leads into the roster, so it is used only until the change is made. player is a
    // copy and still holds the old name for the message afterwards.
    const Child *child = m_model.roster().find(player);
    if (!child)
        return;
    ChildDialog dialog(ChildDialog::Ask::Name, child->name, child->picture, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!told(m_model.renameChild(player, dialog.name())))
        return;
    fillPlayers(dialog.name());
    // Both names go into one arg() call, which fills the places in a single pass. With two calls
    // in a row, a child's name containing "%2" would itself be filled in.
    lblStatus->setText(tr("%1 is now called %2.").arg(player, currentPlayer()));
    m_shell.cornerSettingsChanged();
}

void CornerWindow::changePicture() {
    const QString player = currentPlayer();
    const Child *child = m_model.roster().find(player);
    if (!child)
        return;
    ChildDialog dialog(ChildDialog::Ask::Picture, child->name, child->picture, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!told(m_model.setPicture(player, dialog.picture())))
        return;
    fillPlayers(player);
    lblStatus->setText(tr("%1 has a new picture.").arg(player));
    m_shell.cornerSettingsChanged();
}

void CornerWindow::removeChild() {
    const QString player = currentPlayer();
    if (player.isEmpty())
        return;
    if (!ask(tr("Remove %1? Their books and marks are kept in the trash until it is emptied.")
                 .arg(player)))
        return;
    if (!told(m_model.removeChild(player)))
        return;
    // The removed child's row is gone, so the player with no child is chosen instead.
    fillPlayers(QString());
    lblStatus->setText(tr("%1 was removed; their books are in the trash.").arg(player));
    m_shell.cornerSettingsChanged();
}

void CornerWindow::emptyTrash() {
    if (!ask(tr("Empty the trash? The books and marks of the children removed are then gone "
                "for good.")))
        return;
    // The list shows nothing of the trash, so it is not filled again.
    if (told(m_model.emptyTrash()))
        lblStatus->setText(tr("The trash is empty."));
}

void CornerWindow::bringBack() {
    const std::vector<RemovedChild> removed = m_model.removedChildren();
    if (removed.empty()) {
        QMessageBox::information(this, windowTitle(), tr("There is no child in the trash."));
        return;
    }
    QStringList items;
    // The fallback takes the folder's name up to its first space: "abc 12" would be offered as
    // "abc".
    for (const RemovedChild &child : removed) {
        // Without their roster line, the folder's name stands for the child.
        const QString who = child.name.isEmpty()
                                ? QFileInfo(child.kept).fileName().section(QLatin1Char(' '), 0, 0)
                                : child.name;
        items << (child.removed.isEmpty() ? who : tr("%1, removed %2").arg(who, child.removed));
    }
    bool chosen = false;
    const QString item =
        QInputDialog::getItem(this, windowTitle(), tr("Bring back:"), items, 0, false, &chosen);
    // The text must be one of those offered: indexOf() gives -1 for any other, which as a
    // std::size_t would index far beyond the vector.
    if (!chosen || !items.contains(item))
        return;
    const RemovedChild &child = removed[std::size_t(items.indexOf(item))];
    QString name = child.name;
    QString picture = child.picture;
    // Not known any more, or the name taken by another child meanwhile:
    // the grown-up says how they come back.
    if (name.isEmpty() || picture.isEmpty() || m_model.roster().find(name)) {
        // The dialog starts from whatever is still known. What it returns is not checked here,
        // since the model can refuse it and told() then shows why.
        ChildDialog dialog(ChildDialog::Ask::NameAndPicture, name, picture, this);
        dialog.setWindowTitle(tr("Bring back a child"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        name = dialog.name();
        picture = dialog.picture();
    }
    if (!told(m_model.bringBack(child, name, picture)))
        return;
    fillPlayers(name);
    lblStatus->setText(tr("%1 is back, with their books and marks.").arg(currentPlayer()));
    m_shell.cornerSettingsChanged();
}

void CornerWindow::resetAllMarks() {
    const QString player = currentPlayer();
    const QString question =
        player.isEmpty()
            ? tr("Reset all marks when no child is chosen? Every puzzle starts again as not done.")
            : tr("Reset all of %1's marks? Every puzzle starts again as not done.").arg(player);
    if (!ask(question))
        return;
    // The result is kept rather than returned on, because the shell must be told after a refusal
    // too.
    const bool reset = told(m_model.resetAllMarks(player));
    m_shell.marksChanged(); // also after a part of the files was reset
    if (reset)
        lblStatus->setText(tr("All marks of %1 were reset.").arg(playerText(player)));
}

void CornerWindow::resetBookMarks() {
    const QString player = currentPlayer();
    const int book = cboBook->currentIndex() + 1;
    if (!ask(tr("Reset the marks of book %1 of %2 for %3?")
                 .arg(book)
                 .arg(cboLevel->itemText(m_model.level(player)), playerText(player))))
        return;
    const bool reset = told(m_model.resetBookMarks(player, book));
    m_shell.marksChanged();
    if (reset)
        lblStatus->setText(
            tr("The marks of book %1 of %2 were reset.").arg(book).arg(playerText(player)));
}

void CornerWindow::openReport() {
    // The button is hidden without a maker, but this method is public, and calling an empty
    // std::function throws.
    if (!m_makeReport)
        return;
    const QString player = currentPlayer();
    std::unique_ptr<QWidget> report = m_makeReport(player, m_model.booksFolder(player));
    if (!report)
        return;
    // Ownership passes from the unique_ptr to Qt: the report is deleted when it is closed, or with
    // this window if that goes first. Qt::Window must be given to setParent(), or the report would
    // be embedded in this window. setParent() also hides the widget, so show() has to come after
    // it.
    QWidget *window = report.release();
    window->setParent(this, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace zorbly
