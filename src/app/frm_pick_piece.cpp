/*
 * Builds the play window on top of PuzzleWindow and connects its menus, pictures and keys to the
 * game. Show Me, Reset and the next arrow are passed on to game(), while Speed, About and Hide are
 * handled here. Speed and Reset first ask the shell whether a grown-up allows them. After a dialog
 * the focus goes back to the board, so that its keys work again.
 */
#include "app/frm_pick_piece.h"

#include "app/board_keys.h"
#include "app/frm_about.h"
#include "app/frm_get_speed.h"
#include "app/progress_grid.h"
#include "app/shell.h"
#include "widgets/pictures.h"
#include "widgets/style.h"
#include "widgets/twips.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QToolButton>

namespace zorbly {

namespace {
const QColor kDarkGreen(0, 128, 0);
} // namespace

frmPickPiece::frmPickPiece(const PieceSet &pieces, GameServices services, Shell &shell,
                           QWidget *parent)
    : PuzzleWindow(WindowProfile::Play(), pieces, services, shell, parent) {
    setObjectName(QStringLiteral("frmPickPiece"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuExit = file->addAction(tr("&Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    // The grown-ups' corner, behind its gate: after Exit, apart from it.
    file->addSeparator();
    // Looked up under PuzzleWindow, not under this class as tr() would do, so the translation has
    // to be stored in that context.
    file->addAction(QCoreApplication::translate("PuzzleWindow", "&Grown-ups..."), this,
                    [this] { m_shell.openCorner(this); })
        ->setObjectName(QStringLiteral("mnuCorner"));
    mnuSpeed = addMenuAction(tr("&Speed"), QStringLiteral("mnuSpeed"));
    mnuReset = addMenuAction(tr("&Reset"), QStringLiteral("mnuReset"));
    mnuPrint = addHiddenMenu(tr("&Print"), QStringLiteral("mnuPrint"));
    mnuOptions = addHiddenMenu(tr("&Options"), QStringLiteral("mnuOptions"));
    about = addMenuAction(tr("&About"), QStringLiteral("about"));
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });
    connect(mnuSpeed, &QAction::triggered, this, [this] { mnuSpeed_Click(); });
    connect(mnuReset, &QAction::triggered, this, [this] {
        // Asked at each click; a refusal leaves the game as it is.
        if (m_shell.grownUpAllows(this))
            game().mnuReset_Click();
    });
    connect(about, &QAction::triggered, this, [this] { about_Click(); });

    QWidget *client = this->client();
    // Positions are fixed by hand, so a new control needs a free rectangle of its own. The message
    // line, for example, runs from 1860 to 1860 + 8295 = 10155, and the speaker starts at 10230.
    placeBoard(TwipsRect(1860, 0, 8295, 6855));
    makeMessageLabel(TwipsRect(1860, 6900, 8295, 555))->setObjectName(QStringLiteral("lblStatus"));
    // Right of the message line, under the next arrow.
    placeSpeaker(TwipsRect(10230, 6900, 555, 555));

    cmdShowMe = MakePictureButton(QStringLiteral("show-me"), tr("Show Me"), QString(), Qt::white,
                                  TwipsRect(120, 1380, 1575, 1515), client);
    cmdShowMe->setObjectName(QStringLiteral("cmdShowMe"));
    cmdShowMe->setFont(MessageFont());
    connect(cmdShowMe, &QToolButton::clicked, this, [this] { game().cmdShowMe_Click(); });

    m_next = new PictureBox(QStringLiteral("next"), kFormBlue, tr("Next"), client);
    m_next->setObjectName(QStringLiteral("picNext"));
    m_next->setGeometry(TwipsRect(10320, 5700, 1095, 1095));
    m_next->setCursor(Qt::PointingHandCursor);
    m_next->hide();
    connect(m_next, &PictureBox::clicked, this, [this] { game().picNext_Click(); });

    Picture3 = new PictureBox(QStringLiteral("hide"), kDarkGreen, tr("Hide"), client);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setGeometry(TwipsRect(60, 5700, 1695, 1095));
    connect(Picture3, &PictureBox::clicked, this, [this] { Picture3_Click(); });

    // Keys for a child without a mouse (the board's own are the arrows and
    // Enter): S or H is Show Me, N or Ctrl+Right the next arrow while it shows.
    AddWindowKeys(this, {Qt::Key_S, Qt::Key_H}, [this] { cmdShowMe->click(); });
    // This calls the game directly, so it has to test for itself that the arrow is showing. Show
    // Me goes through click(), which does nothing while the button is disabled.
    AddWindowKeys(this, {Qt::Key_N, Qt::CTRL | Qt::Key_Right}, [this] {
        if (m_next->isVisible())
            game().picNext_Click();
    });

    Picture1 = new PictureBox(QStringLiteral("logo"), kFormBlue, QString(), client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(120, 60, 1695, 1035));

    // The grid is kept up to date like the hub's, but the child never sees it.
    placeGrid(QPoint(0, 0));
    MSFlexGrid1()->hide();

    // Has to hold the outermost controls: the next arrow ends at 10320 + 1095 = 11415 and the
    // message line at 6900 + 555 = 7455.
    setClientSize(TwipsSize(11580, 7560), true);
}

void frmPickPiece::mnuSpeed_Click() {
    if (!m_shell.grownUpAllows(this))
        return;
    {
        // The inner block destroys the dialog before the board is drawn again.
        frmGetSpeed dialog(
            game(), [this](float speed) { m_shell.saveSpeedOption(speed); }, this);
        dialog.exec();
    }
    // Drawn again however the dialog was closed, since a calibration glides on this board even
    // when the edit is then thrown away.
    game().display.DrawRollUpBoard();
    game().display.ShowCBoard();
    focusBoard();
}

// Needs no grown-up and no redrawing, as the dialog is given only the system information.
void frmPickPiece::about_Click() {
    {
        frmAbout dialog(m_shell.systemInfo(), this);
        dialog.exec();
    }
    focusBoard();
}

void frmPickPiece::Picture3_Click() {
    // hide() sends no close event, so a filter that asks before closing is not involved, and the
    // window object stays for the next time.
    hide();
    m_shell.activateHub();
}

} // namespace zorbly
