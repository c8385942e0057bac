#include "media/frm_opening_song.h"

#include "media/qt_video_player.h"
#include "platform/data_folder.h"
#include "widgets/activation.h"
#include "widgets/pictures.h"
#include "widgets/screen.h"
#include "widgets/style.h"
#include "widgets/twips.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QShowEvent>
#include <QToolButton>

namespace zorbly {

namespace {

const QString kClipName = QStringLiteral("OPENDATA.AVI");

// The outer size is 10815 x 7110 twips. Without the borders that leaves
// 10695 twips across; downwards the buttons end at 6915 twips, which a
// caption bar would cut off, so the client area goes to the buttons' foot
// plus the same margin as on their left.
constexpr int kClientWidth = 10695;
constexpr int kClientHeight = 6120 + 795 + 120;
// The clip may use everything above the buttons, less a small gap.
constexpr int kVideoAreaHeight = 6120 - 60;

} // namespace

QString OpeningSongFile() {
    const QFileInfo here(QDir::current(), kClipName);
    if (here.isFile())
        return here.absoluteFilePath();
    return DataFolder() + QStringLiteral("/video/") + kClipName;
}

frmOpeningSong::frmOpeningSong(std::unique_ptr<VideoPlayer> player, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_player(std::move(player)) {
    setObjectName(QStringLiteral("frmOpeningSong"));
    setWindowTitle(tr("Opening Song"));
    setFixedSize(TwipsSize(kClientWidth, kClientHeight));
    SetGround(this, kFormRed);
    FormActivation::watch(this);

    m_videoArea = new QWidget(this);
    m_videoArea->setObjectName(QStringLiteral("videoArea"));
    m_videoArea->setGeometry(TwipsRect(0, 0, kClientWidth, kVideoAreaHeight));

    cmdPlay = MakeIconButton(QStringLiteral("video-play"), tr("Play"),
                             TwipsRect(120, 6120, 1155, 795), this);
    cmdPlay->setObjectName(QStringLiteral("cmdPlay"));
    cmdEnd = MakeIconButton(QStringLiteral("video-stop"), tr("End"),
                            TwipsRect(1380, 6120, 1035, 795), this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    connect(cmdPlay, &QToolButton::clicked, this, [this] { cmdPlay_Click(); });
    connect(cmdEnd, &QToolButton::clicked, this, [this] { cmdEnd_Click(); });
}

frmOpeningSong::~frmOpeningSong() {
    // Deleting the player would close its clip as well; saying so keeps the
    // window's last word the same for every player.
    m_player->closeAll();
}

void frmOpeningSong::playSequence() {
    m_player->stop();
    m_player->close();
    m_player->open(OpeningSongFile(), m_videoArea);
    m_player->play();
}

void frmOpeningSong::cmdEnd_Click() {
    // A red stop button that left the song playing would be no stop at all.
    m_player->stop();
    hide();
}

void frmOpeningSong::showEvent(QShowEvent *event) {
    // Only once the window has its frame can the whole of it be centred.
    if (!m_placed && !event->spontaneous()) {
        CentreOnScreen(this);
        m_placed = true;
    }
    QWidget::showEvent(event);
}

bool frmOpeningSong::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate && (!m_isNewActivation || m_isNewActivation(this)))
        playSequence();
    return QWidget::event(event);
}

OpeningSong::OpeningSong(PlayerFactory makePlayer) : m_makePlayer(std::move(makePlayer)) {
    if (!m_makePlayer)
        m_makePlayer = [] { return std::make_unique<QtVideoPlayer>(); };
}

OpeningSong::~OpeningSong() {
    delete m_window;
}

void OpeningSong::setActivationFilter(ActivationFilter filter) {
    m_isNewActivation = std::move(filter);
    if (m_window)
        m_window->setActivationFilter(m_isNewActivation);
}

frmOpeningSong *OpeningSong::show(QWidget *hub) {
    if (!m_window) {
        m_window = new frmOpeningSong(m_makePlayer(), hub);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setActivationFilter(m_isNewActivation);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return m_window;
}

} // namespace zorbly
