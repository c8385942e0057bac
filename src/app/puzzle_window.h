#pragma once
// What the hub and the play window have in common as windows: the board
// picture, the message label, the progress grid, the menu bar, the Activate
// steps and ending the program when the window closes. The puzzle itself is
// the PuzzleGame the window owns; the window only shows it and passes on
// what the child does.
#include "display/puzzle_view.h"
#include "play/puzzle_game.h"

#include <QLabel>
#include <QMainWindow>

#include <memory>

class QAction;
class QMenu;

namespace zorbly {

class BoardWidget;
class PictureBox;
class ProgressGrid;
class Shell;

// The key that says the message line again.
inline constexpr Qt::Key kSayAgainKey = Qt::Key_F1;

// Menu captions ("&File", "&FeedBack") with one mnemonic each: a caption whose
// letter an earlier one already has takes the first of its own letters still
// free, a capital first ("Feed&Back"). The captions read the same.
QStringList UniqueMnemonics(const QStringList &captions);

class PuzzleWindow : public QMainWindow, public PuzzleView {
    Q_OBJECT
public:
    PuzzleWindow(const WindowProfile &profile, const PieceSet &pieces, GameServices services,
                 Shell &shell, QWidget *parent = nullptr);
    ~PuzzleWindow() override;

    PuzzleGame &game() { return *m_game; }

    // The window's load steps; run once, right after the window is made
    // and before it is first shown (the book folder is set by then). From
    // then on a picture button's caption is spoken as the pointer comes
    // onto it.
    void Form_Load();
    bool loaded() const { return m_loaded; }

    // The Activate steps, unless they are already under way: they let
    // events run, and a second activation in the middle is dropped.
    void Form_Activate();
    bool activating() const { return m_activating; }

    BoardWidget *PicBoard() const { return m_board; }
    QLabel *messageLabel() const { return m_message; }
    ProgressGrid *MSFlexGrid1() const { return m_grid; }
    QWidget *client() const { return m_client; }

    // The message line's text spoken again: a click on the line or on the
    // speaker beside it, or F1 (kSayAgainKey).
    void sayAgain();
    // The speaker shows while the voice is on, and only then.
    void showSpeaker(bool on);
    PictureBox *speaker() const { return m_speaker; }

    // PuzzleView --------------------------------------------------------
    void boardChanged() override;
    void setMessage(const std::string &text) override;
    void setMessageColor(QRgb color) override;
    void setNextVisible(bool visible) override;
    void focusBoard() override;
    void setGridRows(const std::array<std::string, 5> &rows) override;
    void setGridCurrentCell(int row, int column) override;
    void focusGrid() override;
    void repaintWindow() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Layout helpers for the two windows.
    void setClientSize(QSize size, bool fixed);
    QLabel *makeMessageLabel(const QRect &geometry);
    // The speaker picture beside the message line; hidden until showSpeaker().
    void placeSpeaker(const QRect &geometry);
    void placeBoard(const QRect &geometry);
    void placeGrid(const QPoint &topLeft);
    QAction *addMenuAction(const QString &text, const QString &name);
    QAction *addHiddenMenu(const QString &text, const QString &name);
    void mnuExit_Click();

    Shell &m_shell;
    PictureBox *m_next = nullptr; // the play window's picNext

private:
    std::unique_ptr<PuzzleGame> m_game;
    QWidget *m_client = nullptr;
    BoardWidget *m_board = nullptr;
    QLabel *m_message = nullptr;
    PictureBox *m_speaker = nullptr;
    ProgressGrid *m_grid = nullptr;
    bool m_loaded = false;
    bool m_activating = false;
};

} // namespace zorbly
