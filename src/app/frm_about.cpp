/*
 * Builds the About dialog at a fixed size from positions given in twips, and paints the two
 * separator lines above its buttons. The constructor makes each widget a child of the dialog, so
 * Qt deletes them with it. The SystemInfo is held by reference and used on a click, so it must
 * outlive the dialog.
 */
#include "app/frm_about.h"

#include "app/sys_info.h"
#include "widgets/activation.h"
#include "widgets/pictures.h"
#include "widgets/style.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace zorbly {

namespace {
// The hexadecimal form has blue first: 80 is blue, the two FF are green and red.
const QColor kLightYellow(255, 255, 128); // &H0080FFFF&

QLabel *colouredLabel(const QString &text, const QColor &colour, const QRect &geometry,
                      QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    // Keeps Qt from reading the text as rich text if it ever holds markup.
    label->setTextFormat(Qt::PlainText);
    SetTextColour(label, colour);
    return label;
}
} // namespace

// Uses frmAbout::tr because a free function has no translation context of its own.
QString VersionText() {
    return frmAbout::tr("Version %1.%2.%3")
        .arg(ZORBLY_VERSION_MAJOR)
        .arg(ZORBLY_VERSION_MINOR)
        .arg(ZORBLY_VERSION_PATCH);
}

frmAbout::frmAbout(SystemInfo &sysInfo, QWidget *owner) : QDialog(owner), m_sysInfo(sysInfo) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Zorbly Chess"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(DialogFont());
    // The layout gives the outer size, 5865 x 4845 twips; the client is that
    // less a fixed dialog frame (3 pixels each side, an 18-pixel caption),
    // which leaves "System Info..." a pixel above the bottom edge.
    setFixedSize(TwipsSize(5865, 4845) - QSize(6, 21));
    SetGround(this, kFormBlue);
    FormActivation::watch(this);

    picIcon = new PictureBox(QStringLiteral("icon"), kButtonGrey, QString(), this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(QRect(QPoint(Twips(600), Twips(180)), QSize(32, 32)));
    picStrip = new PictureBox(QStringLiteral("logo"), kFormBlue, QString(), this);
    picStrip->setObjectName(QStringLiteral("Picture1"));
    picStrip->setGeometry(TwipsRect(1080, 120, 3915, 1695));

    lblVersion = colouredLabel(VersionText(), Qt::white, TwipsRect(1110, 1920, 4095, 225), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = colouredLabel(tr("A Child's Introduction to Chess"), kLightYellow,
                                   TwipsRect(1080, 2400, 4095, 315), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsRect(4305, 3705, 1467, 345));
    // Enter presses OK. The other button gives up autoDefault below, or it would take over Enter
    // whenever it had the focus.
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(tr("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(TwipsRect(4320, 4155, 1452, 345));
    cmdSysInfo->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { m_sysInfo.StartSysInfo(); });
}

void frmAbout::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // At 15 twips to the pixel, 3510 gives row 234 for the grey line; white fills rows 235 and
    // 236. The OK button starts at 3705 / 15 = 247, clear of both.
    painter.fillRect(QRect(0, kGreyLineY, width(), 1), kShadowGrey);
    painter.fillRect(QRect(0, kWhiteLineY, width(), 2), Qt::white);
}

} // namespace zorbly
