#include "app/frm_cheese.h"

#include "app/frm_about.h"
#include "app/progress_grid.h"
#include "app/shell.h"
#include "widgets/activation.h"
#include "widgets/pictures.h"
#include "widgets/style.h"
#include "widgets/twips.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QToolButton>

namespace zorbly {

frmCheese::frmCheese(const PieceSet &pieces, GameServices services, Shell &shell, QWidget *parent)
    : PuzzleWindow(WindowProfile::Hub(), pieces, services, shell, parent),
      m_songs(std::make_unique<HubSongs>(game(), services, *this)), m_feedback(services.settings) {
    setObjectName(QStringLiteral("frmCheese"));
    // Sizeable, but never maximised: the layout is made for one size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuExit = file->addAction(tr("&Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    // The grown-ups' corner, behind its gate: after Exit, apart from it.
    file->addSeparator();
    file->addAction(QCoreApplication::translate("PuzzleWindow", "&Grown-ups..."), this,
                    [this] { m_shell.openCorner(this); })
        ->setObjectName(QStringLiteral("mnuCorner"));
    mnuSpeed = addHiddenMenu(tr("&Speed"), QStringLiteral("mnuSpeed"));
    mnuOptions = addHiddenMenu(tr("&Options"), QStringLiteral("mnuOptions"));
    mnuRegister = addMenuAction(tr("&FeedBack"), QStringLiteral("mnuRegister"));
    mnuAbout = addMenuAction(tr("&About"), QStringLiteral("mnuAbout"));
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });
    connect(mnuRegister, &QAction::triggered, this, [this] {
        if (m_shell.grownUpAllows(this))
            openFeedback();
    });
    connect(mnuAbout, &QAction::triggered, this, [this] { mnuAbout_Click(); });

    QWidget *client = this->client();
    placeBoard(TwipsRect(60, 60, 10875, 5790));
    makeMessageLabel(TwipsRect(1320, 6000, 9495, 555))->setObjectName(QStringLiteral("lblSay"));
    // Under the message line's right end, where nothing else stands.
    placeSpeaker(TwipsRect(10260, 6645, 555, 555));
    Picture1 = new PictureBox(QStringLiteral("logo"), kFormBlue, QString(), client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(60, 6060, 1215, 675));

    const QColor white(Qt::white);
    cmdPickPiece = MakePictureButton(QStringLiteral("play-chess"), tr("Play Zorbly Chess"),
                                     QString(), white, TwipsRect(1320, 6600, 1815, 1215), client);
    cmdPickPiece->setObjectName(QStringLiteral("cmdPickPiece"));
    cmdPlayHappy = MakePictureButton(QStringLiteral("opening-song"), tr("&Opening Song"), QString(),
                                     white, TwipsRect(3240, 6600, 1755, 1215), client);
    cmdPlayHappy->setObjectName(QStringLiteral("cmdPlayHappy"));
    Command1 = MakePictureButton(QStringLiteral("setup-song"), tr("&Setup Song"), QString(), white,
                                 TwipsRect(5100, 6600, 1695, 1215), client);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdSong = MakePictureButton(QStringLiteral("zorbly-song"), tr("Zorbly Song"), QString(), white,
                                TwipsRect(6900, 6600, 1695, 1215), client);
    cmdSong->setObjectName(QStringLiteral("cmdSong"));
    connect(cmdPickPiece, &QToolButton::clicked, this, [this] { m_shell.showPlayWindow(); });
    connect(cmdPlayHappy, &QToolButton::clicked, this, [this] { onOpeningSong(); });
    connect(Command1, &QToolButton::clicked, this, [this] { onSetupSong(); });
    connect(cmdSong, &QToolButton::clicked, this, [this] { onZorblySong(); });

    // The grid stands on the board picture, so it is placed after it.
    placeGrid(QPoint(Twips(7440), Twips(2040)));
    MSFlexGrid1()->raise();

    setClientSize(TwipsSize(10965, 7860), false);

    // The video starts over whenever its window becomes the program's active
    // window, the same rule the puzzle windows follow. The viewer's frame
    // lives in a helper program, which says when it was activated.
    m_openingSong.setActivationFilter(
        [](QWidget *w) { return FormActivation::isNewActivation(w); });
    m_feedback.setActivationFilter([](QWidget *w) { return FormActivation::activated(w); });
}

void frmCheese::setSettingsFolder(const QString &folder) {
    m_feedback.setSettingsFolder(folder);
}

void frmCheese::onSetupSong() {
    m_songs->Command1_Click();
}

void frmCheese::onZorblySong() {
    m_songs->cmdSong_Click();
}

void frmCheese::onOpeningSong() {
    m_openingSong.show(this);
}

void frmCheese::openFeedback() {
    m_feedback.open(this);
}

void frmCheese::mnuAbout_Click() {
    // One About window: a second click brings the open one to the front.
    if (!m_about) {
        m_about = new frmAbout(m_shell.systemInfo(), this);
        m_about->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

} // namespace zorbly
