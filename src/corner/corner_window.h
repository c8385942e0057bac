#pragma once
// The grown-ups' corner: one window, opened only after the gate, where a
// grown-up looks after the children who play here (add, rename, picture,
// remove, the trash), each player's level and marks, and the settings every
// player shares (the glide speed, sound, full screen, lock).
//
// The window only stores what the grown-up chooses; the program applies it
// when told through Shell::cornerSettingsChanged.
#include "app/shell.h"
#include "corner/corner_model.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zorbly {

// Makes the report window on one player: childName empty for the player with
// no child, booksFolder where their books and journal are. The program
// provides it; without one the Report button is not offered.
using ChildReportMaker =
    std::function<std::unique_ptr<QWidget>(const QString &childName, const QString &booksFolder)>;

class CornerWindow : public QWidget {
    Q_OBJECT
public:
    // See CornerModel for dataFolder, installedBooks and playingChild.
    CornerWindow(QString dataFolder, QString installedBooks, SettingsStore &settings, Shell &shell,
                 ChildReportMaker MakeChildReport = {}, QString playingChild = {},
                 QWidget *parent = nullptr);

    CornerModel &model() { return m_model; }

    // The player the right-hand side is about: a child's name, or empty for
    // the player with no child.
    QString currentPlayer() const;
    // Chooses a player in the list; false when there is no such player.
    bool choosePlayer(const QString &name);
    // The child this copy of the program plays as now (empty for none): they
    // are chosen in the list, and cannot be removed.
    void setPlayingChild(const QString &name);
    // Reads the roster again (another copy may have changed it) and shows
    // it, the player chosen before still chosen when they are there.
    void reload();

    // What the buttons do. Each asks what it needs in a window of its own
    // and says what came of it in lblStatus, or in a message when a change
    // was refused.
    void addChild();
    void renameChild();
    void changePicture();
    void removeChild();
    void emptyTrash();
    // A child removed earlier comes back from the trash with their books
    // and marks, under their name and picture (a new name when another
    // child has taken it meanwhile).
    void bringBack();
    void resetAllMarks();
    void resetBookMarks();
    void openReport();

    QListWidget *lstPlayers = nullptr; // the player with no child first, then the children
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdRename = nullptr;
    QPushButton *cmdPicture = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdEmptyTrash = nullptr;
    QPushButton *cmdBringBack = nullptr;

    QGroupBox *grpPlayer = nullptr;
    QComboBox *cboLevel = nullptr; // "The first book", "Level 1" to "Level 5"
    QPushButton *cmdResetAll = nullptr;
    QComboBox *cboBook = nullptr; // "Book 1" to "Book 5"
    QPushButton *cmdResetBook = nullptr;
    QPushButton *cmdReport = nullptr;

    QPushButton *cmdSpeed = nullptr;
    QCheckBox *chkVoice = nullptr;
    QCheckBox *chkMusic = nullptr;
    QCheckBox *chkEffects = nullptr;
    QCheckBox *chkFullScreen = nullptr;
    QCheckBox *chkLock = nullptr;
    QCheckBox *chkNextLevel = nullptr;

    QLabel *lblStatus = nullptr;
    QPushButton *cmdClose = nullptr;

signals:
    // The window was closed (Close, or its close box).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fillPlayers(const QString &choose);
    void showPlayer();
    void addSwitch(QCheckBox *&box, const QString &text, const Setting<bool> &setting,
                   QWidget *parent);
    // True when the grown-up said yes.
    bool ask(const QString &question);
    // Shows a refused change's sentence; true when the change was made.
    bool told(const RosterChange &change);
    QString playerText(const QString &name) const;

    CornerModel m_model;
    QString m_playing; // the child this copy plays as, chosen when the list is filled
    Shell &m_shell;
    ChildReportMaker m_makeReport;
};

} // namespace zorbly
