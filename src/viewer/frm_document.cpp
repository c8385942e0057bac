#include "viewer/frm_document.h"

#include "widgets/twips.h"

#include <QEvent>
#include <QTextEdit>

namespace zorbly {

frmDocument::frmDocument(int number, QWidget *parent) : QMdiSubWindow(parent) {
    setObjectName(QStringLiteral("frmDocument"));
    setWindowTitle(tr("Document %1").arg(number));
    m_client = new QWidget;
    rtfText = new QTextEdit(m_client);
    rtfText->setObjectName(QStringLiteral("rtfText"));
    rtfText->setLineWrapMode(QTextEdit::FixedPixelWidth);
    setWidget(m_client);
    m_client->installEventFilter(this);
    setEnabled(false);
    placeText();
}

void frmDocument::placeText() {
    // 100 twips in from the left and the top, as much short of the right
    // and the bottom; the text wraps 400 twips short of the box's edge.
    const QRect client = m_client->rect();
    rtfText->setGeometry(Twips(100), Twips(100), qMax(0, client.width() - Twips(200)),
                         qMax(0, client.height() - Twips(200)));
    rtfText->setLineWrapColumnOrWidth(qMax(0, rtfText->width() - Twips(400)));
}

bool frmDocument::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_client && event->type() == QEvent::Resize)
        placeText();
    return QMdiSubWindow::eventFilter(watched, event);
}

} // namespace zorbly
