#pragma once
// The play window: the puzzle board, the status line, Show Me, the next
// arrow and the picture that hides the window again.
#include "app/puzzle_window.h"

class QToolButton;

namespace zorbly {

class frmPickPiece : public PuzzleWindow {
    Q_OBJECT
public:
    frmPickPiece(const PieceSet &pieces, GameServices services, Shell &shell,
                 QWidget *parent = nullptr);

    QLabel *lblStatus() const { return messageLabel(); }
    QToolButton *cmdShowMe = nullptr;
    PictureBox *picNext() const { return m_next; }
    PictureBox *Picture3 = nullptr;
    PictureBox *Picture1 = nullptr;

    QAction *mnuExit = nullptr;
    QAction *mnuSpeed = nullptr;
    QAction *mnuReset = nullptr;
    QAction *about = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuOptions = nullptr;

    void mnuSpeed_Click();
    void about_Click();
    void Picture3_Click();
};

} // namespace zorbly
