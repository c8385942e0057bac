/*
 * Edits the pause between glide frames on a working copy. The constructor fills m_edit from the
 * play window's Pausetime, typing and the step buttons change m_edit alone, and showText copies
 * its text into the field. Close writes the value to the play window and hands it to the save
 * function. Default works on the live display instead, then loads the outcome into m_edit. While
 * it runs, m_calibrating makes all four button handlers return at once.
 */
#include "app/frm_get_speed.h"

#include "play/puzzle_game.h"
#include "widgets/activation.h"
#include "widgets/screen.h"
#include "widgets/style.h"
#include "widgets/twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace zorbly {

// The game is kept by reference and has to outlive the dialog. SaveSpeedOption may be empty as far
// as Close is concerned, which tests it before the call.
frmGetSpeed::frmGetSpeed(PuzzleGame &playWindow, std::function<void(float)> SaveSpeedOption,
                         QWidget *parent)
    : QDialog(parent), m_play(playWindow), m_save(std::move(SaveSpeedOption)),
      m_edit(playWindow.display.Pausetime) {
    setObjectName(QStringLiteral("frmGetSpeed"));
    setWindowTitle(tr("Options"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(TwipsSize(3405, 2385));
    setFont(DialogFont());
    FormActivation::watch(this);

    Frame1 = new QGroupBox(tr("Piece Drag Speed"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsRect(480, 240, 2415, 1515));
    Label2 = new QLabel(tr("Seconds to wait"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(TwipsRect(600, 360, 1335, 255));
    // The label grows to the right when this machine's font is wider.
    Label2->resize(std::max(Label2->width(), Label2->sizeHint().width()), Label2->height());
    txtDragSpeed = new QLineEdit(Frame1);
    txtDragSpeed->setObjectName(QStringLiteral("txtDragSpeed"));
    txtDragSpeed->setGeometry(TwipsRect(600, 600, 1215, 285));
    // Wide enough for the longest value the dialog shows itself, so no value
    // is cut off or scrolled out of sight. The line edit keeps its frame and
    // two pixels of margin on either side of the text, and room for the cursor.
    {
        const QFontMetrics metrics(txtDragSpeed->font());
        int digit = 0;
        for (char c = '0'; c <= '9'; ++c)
            digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
        // The text up to the first 8 is measured as it stands, and each character from there on
        // counts as one widest digit. The shape therefore has to contain an 8.
        const QString longest = QString::fromLatin1(SpeedEdit::kLongestShape);
        const int text = metrics.horizontalAdvance(longest.left(longest.indexOf('8'))) +
                         digit * static_cast<int>(longest.size() - longest.indexOf('8'));
        const int frame =
            txtDragSpeed->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, txtDragSpeed);
        // With 40 pixels of text and a frame of 2 this gives 40 + 4 + 4 + 2 = 50 pixels.
        const int needed = text + 2 * frame + 2 * 2 + 2;
        txtDragSpeed->resize(std::max(txtDragSpeed->width(), needed), txtDragSpeed->height());
    }
    auto button = [this](QWidget *parent, const QString &text, const QString &name,
                         const QRect &geometry) {
        auto *b = new QPushButton(text, parent);
        b->setObjectName(name);
        b->setGeometry(geometry);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the text
        // field would then click one of them.
        b->setAutoDefault(false);
        return b;
    };
    cmdFaster =
        button(Frame1, tr("&Faster"), QStringLiteral("cmdFaster"), TwipsRect(120, 960, 735, 375));
    cmdSlower =
        button(Frame1, tr("&Slower"), QStringLiteral("cmdSlower"), TwipsRect(840, 960, 735, 375));
    cmdSetDefault = button(Frame1, tr("&Default"), QStringLiteral("cmdSetDefault"),
                           TwipsRect(1560, 960, 735, 375));
    cmdClose =
        button(this, tr("&Close"), QStringLiteral("cmdClose"), TwipsRect(2640, 1920, 615, 375));

    // textEdited reports typing but not setText, so showText does not feed its own text back into
    // m_edit.
    connect(txtDragSpeed, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_edit.setText(text.toStdString()); });
    connect(cmdFaster, &QPushButton::clicked, this, [this] { cmdFaster_Click(); });
    connect(cmdSlower, &QPushButton::clicked, this, [this] { cmdSlower_Click(); });
    connect(cmdSetDefault, &QPushButton::clicked, this, [this] { cmdSetDefault_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    showText();
}

void frmGetSpeed::showText() {
    txtDragSpeed->setText(QString::fromStdString(m_edit.text()));
}

void frmGetSpeed::cmdFaster_Click() {
    if (m_calibrating)
        return;
    m_edit.Faster();
    showText();
}

void frmGetSpeed::cmdSlower_Click() {
    if (m_calibrating)
        return;
    m_edit.Slower();
    showText();
}

void frmGetSpeed::cmdSetDefault_Click() {
    // The calibration glides on the play window's board and lets events
    // run; the buttons wait until it has settled.
    if (m_calibrating)
        return;
    // Set before the call, because a click can arrive while SetGameSpeed is still running.
    m_calibrating = true;
    m_play.display.SetGameSpeed(m_save);
    m_calibrating = false;
    // Read only after the calibration has returned. Whatever was typed or stepped before is
    // replaced.
    m_edit.showPausetime(m_play.display.Pausetime);
    showText();
}

void frmGetSpeed::cmdClose_Click() {
    if (m_calibrating)
        return;
    // The play window takes the value first and the save function gets that same number, so the
    // two agree.
    m_play.display.Pausetime = m_edit.pausetime();
    if (m_save)
        m_save(m_play.display.Pausetime);
    accept();
}

void frmGetSpeed::showEvent(QShowEvent *event) {
    // QDialog's handler places a dialog that was not moved over its parent, so the centring comes
    // after it.
    QDialog::showEvent(event);
    // Centred on the screen, not on the play window.
    CentreOnScreen(this, QGuiApplication::primaryScreen());
}

} // namespace zorbly
