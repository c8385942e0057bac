/*
 * Puts a puzzle game into a main window and carries messages both ways. Presses on the board and
 * the grid go to the game through callbacks, and the game answers through the PuzzleView methods,
 * which skip a widget that was not placed. The place and make helpers must have built the widgets
 * and menus before Form_Load, which hooks up what exists at that moment and then loads the game.
 * Activations are queued to run the game's Activate steps, while closing and Exit ask the shell
 * first and then end the program.
 */
#include "app/puzzle_window.h"

#include "app/board_widget.h"
#include "app/progress_grid.h"
#include "app/shell.h"
#include "widgets/activation.h"
#include "widgets/pictures.h"
#include "widgets/style.h"
#include "widgets/twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSet>
#include <QTimer>
#include <QToolButton>

namespace zorbly {

namespace {

// The caption without its mnemonic mark ("&&" stays a shown "&"), and where
// the marked letter is in it (-1: none).
std::pair<QString, qsizetype> SplitMnemonic(const QString &caption) {
    // A mark is dropped and the character after it kept, so "A && &B" gives "A & B" with the mark
    // at 4. Only the first mark counts, and a lone "&" at the very end stays as text.
    QString plain;
    qsizetype marked = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != QLatin1Char('&') && marked < 0)
                marked = plain.size();
        }
        plain += caption[i];
    }
    return {plain, marked};
}

// The reverse of SplitMnemonic: the position counts in the plain text, and a shown "&" is doubled
// again so that Qt does not take it for a mark.
QString MarkMnemonic(const QString &plain, qsizetype at) {
    QString caption;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i == at)
            caption += QLatin1Char('&');
        caption += plain[i] == QLatin1Char('&') ? QStringLiteral("&&") : QString(plain[i]);
    }
    return caption;
}

} // namespace

QStringList UniqueMnemonics(const QStringList &captions) {
    QStringList result;
    QSet<QChar> used;
    for (const QString &caption : captions) {
        const auto [plain, marked] = SplitMnemonic(caption);
        // Letters are compared in lower case, as Alt+F and Alt+f are the same key. A caption
        // without a mark passes through and takes no letter.
        if (marked < 0 || !used.contains(plain[marked].toLower())) {
            if (marked >= 0)
                used.insert(plain[marked].toLower());
            result << caption;
            continue;
        }
        // Two passes, capitals first, then any letter or digit. After "&File", the caption "&Fun"
        // finds no free capital, and the second pass takes the u: "F&un". Once a letter is found,
        // the test on free stops both loops.
        qsizetype free = -1;
        for (const bool capitals : {true, false})
            for (qsizetype i = 0; i < plain.size() && free < 0; ++i)
                if (plain[i].isLetterOrNumber() && (!capitals || plain[i].isUpper()) &&
                    !used.contains(plain[i].toLower()))
                    free = i;
        if (free < 0) {
            result << caption; // every letter taken: it keeps its own
            continue;
        }
        used.insert(plain[free].toLower());
        result << MarkMnemonic(plain, free);
    }
    return result;
}

// The game is handed this window as its view before the widget pointers declared after m_game are
// initialised, so its constructor may keep the reference but must not call the view.
PuzzleWindow::PuzzleWindow(const WindowProfile &profile, const PieceSet &pieces,
                           GameServices services, Shell &shell, QWidget *parent)
    : QMainWindow(parent), m_shell(shell),
      m_game(std::make_unique<PuzzleGame>(profile, pieces, services, *this)) {
    setWindowTitle(tr("Zorbly Chess"));
    const QIcon icon = PictureIcon(QStringLiteral("icon"));
    if (!icon.isNull())
        setWindowIcon(icon);
    setFont(WindowFont());
    FormActivation::watch(this);
    m_client = new QWidget(this);
    SetGround(m_client, kFormBlue);
    setCentralWidget(m_client);
    // The menu bar stays inside the window, even on a desktop that would show it elsewhere.
    menuBar()->setNativeMenuBar(false);
    // Menus keep the desktop's own font; the bold one is for the controls.
    menuBar()->setFont(QApplication::font());
    auto *again = new QAction(this);
    again->setShortcut(QKeySequence(kSayAgainKey));
    again->setShortcutContext(Qt::WindowShortcut);
    connect(again, &QAction::triggered, this, [this] { sayAgain(); });
    // This action is in no menu, so its shortcut works only because the window itself holds the
    // action.
    addAction(again);
}

PuzzleWindow::~PuzzleWindow() = default;

void PuzzleWindow::setClientSize(QSize size, bool fixed) {
    // The layout's size is the client area; the menu bar comes on top.
    if (fixed) {
        m_client->setFixedSize(size);
        // The window then follows its layout's size hint, and the user cannot resize it.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        m_client->setMinimumSize(size);
    }
    resize(sizeHint());
}

QLabel *PuzzleWindow::makeMessageLabel(const QRect &geometry) {
    m_message = new QLabel(m_client);
    m_message->setGeometry(geometry);
    // Any markup characters in a message are shown as they are, not read as rich text.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setFont(MessageFont());
    m_message->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_message->setLineWidth(1);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetGround(m_message, Qt::black);
    SetTextColour(m_message, Qt::white);
    // The leading space belongs to the text the translation is looked up by, so it must match the
    // translation files exactly.
    m_message->setText(QCoreApplication::translate("Prompts", " One Rook"));
    // A QLabel has no click signal, so its mouse events are caught in eventFilter.
    m_message->installEventFilter(this);
    return m_message;
}

void PuzzleWindow::placeSpeaker(const QRect &geometry) {
    m_speaker = new PictureBox(QStringLiteral("speaker"), kFormBlue, QString(), m_client);
    m_speaker->setObjectName(QStringLiteral("picSpeaker"));
    m_speaker->setGeometry(geometry);
    m_speaker->setCursor(Qt::PointingHandCursor);
    m_speaker->hide();
    connect(m_speaker, &PictureBox::clicked, this, [this] { sayAgain(); });
}

void PuzzleWindow::showSpeaker(bool on) {
    if (m_speaker)
        m_speaker->setVisible(on);
}

void PuzzleWindow::sayAgain() {
    // The label holds the translated text, so what is spoken is what the child sees, not the
    // game's own wording.
    if (m_message)
        m_game->voice.SayAgain(m_message->text().toStdString());
}

// Serves two kinds of watched object: the message label, for clicks, and the tool buttons hooked
// in Form_Load, for the pointer coming in. A release counts only inside the label, so a press
// dragged off it says nothing. Events go on to the base class and still reach their widget.
bool PuzzleWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_message && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        m_message->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        sayAgain();
    if (event->type() == QEvent::Enter)
        if (auto *button = qobject_cast<QToolButton *>(watched))
            m_game->voice.Speak(button->text().toStdString());
    return QMainWindow::eventFilter(watched, event);
}

void PuzzleWindow::placeBoard(const QRect &geometry) {
    m_board = new BoardWidget(m_game->display.PicBoard, m_client);
    m_board->setObjectName(QStringLiteral("PicBoard"));
    m_board->setGeometry(geometry);
    m_board->onMouseDown = [this](int button, int shift, float x, float y) {
        m_game->PicBoard_MouseDown(button, shift, x, y);
    };
    // A board that takes answers takes them from the keyboard too.
    if (m_game->profile().boardTakesClicks)
        m_board->enableKeyboard(m_game->profile().display.shownSquares, [this](int rank, int file) {
            return m_game->board.at(rank, file);
        });
}

void PuzzleWindow::placeGrid(const QPoint &topLeft) {
    m_grid = new ProgressGrid(m_client);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The size is fixed here, while ProgressGrid works out its own column widths and row height; a
    // change there may need a change here.
    m_grid->setGeometry(QRect(topLeft, QSize(163, 98)));
    m_grid->onMouseDown = [this](int row) { m_game->MSFlexGrid1_MouseDown(row); };
}

QAction *PuzzleWindow::addMenuAction(const QString &text, const QString &name) {
    QAction *action = menuBar()->addAction(text);
    action->setObjectName(name);
    return action;
}

// Returns the menu's own action, through which the caller can show and enable the menu. A menu
// still hidden when Form_Load runs is left out of the sharing of Alt keys.
QAction *PuzzleWindow::addHiddenMenu(const QString &text, const QString &name) {
    QMenu *menu = menuBar()->addMenu(text);
    menu->setObjectName(name);
    QAction *action = menu->menuAction();
    action->setObjectName(name);
    action->setVisible(false);
    action->setEnabled(false);
    return action;
}

void PuzzleWindow::Form_Load() {
    if (m_loaded)
        return;
    // Set before the work, so that a second call arriving during Load() returns at once.
    m_loaded = true;
    // A picture button's caption is spoken when the pointer comes onto it.
    for (QToolButton *button : m_client->findChildren<QToolButton *>())
        button->installEventFilter(this);
    // One Alt key for each menu shown: a second "&F" would make Alt+F take
    // turns between two menus.
    QList<QAction *> shown;
    QStringList captions;
    for (QAction *action : menuBar()->actions())
        if (action->isVisible()) {
            shown << action;
            captions << action->text();
        }
    captions = UniqueMnemonics(captions);
    for (qsizetype i = 0; i < shown.size(); ++i)
        shown[i]->setText(captions[i]);
    // Comes last, so the buttons and captions are ready before the game starts to act on the
    // window.
    m_game->Load();
}

void PuzzleWindow::Form_Activate() {
    // A nested activation is dropped, not kept for later, so the steps never run inside
    // themselves.
    if (m_activating)
        return;
    m_activating = true;
    m_game->Activate();
    m_activating = false;
}

bool PuzzleWindow::event(QEvent *event) {
    const bool handled = QMainWindow::event(event);
    // The activation steps play a sound and wait, handling events meanwhile,
    // so they run once Qt has finished handing out the activation: a window
    // closed during the wait would otherwise still be on Qt's list of windows
    // to tell that they are no longer active.
    if (event->type() == QEvent::WindowActivate && FormActivation::isNewActivation(this))
        QMetaObject::invokeMethod(
            this, [this] { Form_Activate(); }, Qt::QueuedConnection);
    // Back in the window (after a dialog, a menu or another window), the keys
    // go to a board that takes answers again, once the window has put its
    // focus back.
    if (event->type() == QEvent::WindowActivate && m_board && m_board->cursor())
        QTimer::singleShot(0, m_board, [board = m_board] {
            // Another window may have become active before the timer fires, and the board must not
            // take the focus then. With the board as the timer's context, nothing runs if it has
            // been destroyed.
            if (board->window()->isActiveWindow())
                board->setFocus(Qt::ActiveWindowFocusReason);
        });
    return handled;
}

void PuzzleWindow::closeEvent(QCloseEvent *event) {
    // Locked, the window stays unless a grown-up lets it go.
    if (!m_shell.grownUpAllows(this)) {
        // An ignored close event leaves the window open and the program running.
        event->ignore();
        return;
    }
    m_shell.endProgram();
    event->accept();
}

void PuzzleWindow::mnuExit_Click() {
    // Ends the program directly instead of through close(), whose closeEvent would ask the
    // grown-up a second time.
    if (m_shell.grownUpAllows(this))
        m_shell.endProgram();
}

// PuzzleView ---------------------------------------------------------------

void PuzzleWindow::boardChanged() {
    // update() only schedules the drawing, so several changes in a row can share one repaint.
    if (m_board)
        m_board->update();
}

void PuzzleWindow::setMessage(const std::string &text) {
    // The game's text is the key for the translation; a text with no translation is shown
    // unchanged.
    if (m_message)
        m_message->setText(QCoreApplication::translate("Prompts", text.c_str()));
}

void PuzzleWindow::setMessageColor(QRgb color) {
    if (!m_message)
        return;
    // fromRgb ignores the alpha part, so the text is always opaque.
    SetTextColour(m_message, QColor::fromRgb(color));
}

void PuzzleWindow::setNextVisible(bool visible) {
    // Stays null in a window that has no such picture, and the call then does nothing.
    if (m_next)
        m_next->setVisible(visible);
}

void PuzzleWindow::focusBoard() {
    if (m_board)
        m_board->setFocus(Qt::OtherFocusReason);
}

void PuzzleWindow::setGridRows(const std::array<std::string, 5> &rows) {
    if (m_grid)
        m_grid->setRows(rows);
}

void PuzzleWindow::setGridCurrentCell(int row, int column) {
    // Rows and columns count the fixed cells, so book 1, puzzle 1 is (1, 1); a cell outside the
    // books is ignored by the grid.
    if (m_grid)
        m_grid->setCurrentCell(row, column);
}

void PuzzleWindow::focusGrid() {
    if (m_grid)
        m_grid->setFocus(Qt::OtherFocusReason);
}

void PuzzleWindow::repaintWindow() {
    // Unlike update(), this paints before it returns, so the change shows even if the caller does
    // not go back to the event loop yet.
    repaint();
}

} // namespace zorbly
