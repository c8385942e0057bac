#pragma once
// The first window: the logo, the version, and the buttons to start or quit.
#include <QWidget>

class QFrame;
class QLabel;
class QToolButton;

namespace zorbly {

class PictureBox;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    // Sets the version text and shows the window, centred on the screen.
    void Form_Load();

    QToolButton *cmdStart = nullptr;
    QToolButton *cmdQuit = nullptr;
    QFrame *fraMainFrame = nullptr;
    PictureBox *Picture1 = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblPlatform = nullptr;
    // Small and grey in the bottom right corner: the grown-ups' corner.
    QToolButton *cmdGrownUps = nullptr;

signals:
    void startClicked();
    void quitClicked();
    void cornerClicked();
    // The window has been painted for the first time.
    void drawn();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_drawn = false;
};

} // namespace zorbly
