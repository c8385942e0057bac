#include "app/frm_splash.h"

#include "app/frm_about.h"
#include "widgets/activation.h"
#include "widgets/pictures.h"
#include "widgets/screen.h"
#include "widgets/style.h"
#include "widgets/twips.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace zorbly {

namespace {
// A label that grows with its text from a fixed left edge.
QLabel *AutoSizeLabel(const QFont &font, const QPoint &at, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->move(at);
    return label;
}
} // namespace

frmSplash::frmSplash(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSplash"));
    // No caption, no task bar entry: a splash screen.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // Yet it is the program's window until the hub takes its place: another
    // window closed over it (the grown-ups' corner) must not end the program
    // as the last one, which a splash screen otherwise does not count as.
    setAttribute(Qt::WA_QuitOnClose, true);
    // Its tooltips show even while it is not the active window (no window
    // manager gives it the focus).
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    // Never shown as a caption, but the name the window system knows it by
    // (left empty, that would be the program file's name).
    setWindowTitle(tr("Zorbly Chess"));
    setFixedSize(TwipsSize(5205, 4755));
    SetGround(this, Qt::white);
    FormActivation::watch(this);
    // The icon is only for a task switcher, which does not list a splash
    // anyway; rendering it at every size it is offered in waits until the
    // window is on the screen.
    connect(
        this, &frmSplash::drawn, this,
        [this] {
            const QIcon icon = PictureIcon(QStringLiteral("icon"));
            if (!icon.isNull())
                setWindowIcon(icon);
        },
        Qt::QueuedConnection);

    cmdStart = MakePictureButton(QStringLiteral("start"), QString(), tr("Start"), Qt::white,
                                 TwipsRect(720, 3900, 1095, 735), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdQuit = MakePictureButton(QStringLiteral("quit"), QString(), tr("Quit"), Qt::white,
                                TwipsRect(3360, 3900, 975, 735), this);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
    connect(cmdStart, &QToolButton::clicked, this, &frmSplash::startClicked);
    connect(cmdQuit, &QToolButton::clicked, this, &frmSplash::quitClicked);
    // The grown-ups' corner: small, grey and out of the way in the bottom
    // right corner, so that it never competes with Start.
    cmdGrownUps = MakeIconButton(QStringLiteral("grown-ups"), QStringLiteral("..."),
                                 QRect(321, 291, 22, 22), this);
    cmdGrownUps->setObjectName(QStringLiteral("cmdGrownUps"));
    cmdGrownUps->setAutoRaise(true);
    cmdGrownUps->setIconSize(QSize(20, 20));
    cmdGrownUps->setToolTip(
        tr("For grown-ups: add the children who play here, each with a picture to click on"));
    cmdGrownUps->setAccessibleName(tr("For grown-ups"));
    connect(cmdGrownUps, &QToolButton::clicked, this, &frmSplash::cornerClicked);

    fraMainFrame = new QFrame(this);
    fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
    fraMainFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    fraMainFrame->setGeometry(TwipsRect(60, 0, 5100, 3330));
    SetGround(fraMainFrame, Qt::white);

    Picture1 = new PictureBox(QStringLiteral("logo"), Qt::white, tr("Zorbly Chess"), fraMainFrame);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(360, 180, 4215, 1755));
    lblVersion = AutoSizeLabel(SansFont(12, true), QPoint(Twips(1560), Twips(2880)), fraMainFrame);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    // The platform the program runs on.
    lblPlatform =
        AutoSizeLabel(SansFont(13.5, true), QPoint(Twips(180), Twips(2820)), fraMainFrame);
    lblPlatform->setObjectName(QStringLiteral("lblPlatform"));
    lblPlatform->setText(QStringLiteral("Linux"));
    lblPlatform->adjustSize();
}

void frmSplash::Form_Load() {
    lblVersion->setText(VersionText());
    lblVersion->adjustSize();
    CentreOnScreen(this, QGuiApplication::primaryScreen());
    show();
}

void frmSplash::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    // The fixed dialog border of a window without a caption.
    QPainter painter(this);
    painter.setPen(kShadowGrey);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_drawn) {
        m_drawn = true;
        emit drawn();
    }
}

} // namespace zorbly
