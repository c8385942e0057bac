#pragma once
#include <QMdiSubWindow>

class QTextEdit;

namespace zorbly {

// An empty document window of the viewer: a rich-text box that takes no
// input, set in from the window's edges. The frame makes one each time it
// is loaded, numbered on from the last.
class frmDocument : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit frmDocument(int number, QWidget *parent = nullptr);

    QTextEdit *rtfText = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeText();

    QWidget *m_client = nullptr;
};

} // namespace zorbly
