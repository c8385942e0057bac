#include "play/puzzle_game.h"

#include "core/text.h"
#include "display/puzzle_view.h"
#include "play/mate_kind.h"
#include "settings/settings.h"

#include <algorithm>

namespace zorbly {

namespace {

constexpr const char *kBoardsStandard = "Standard";

// True when a move's four digits all name a square on the board.
bool onBoard(const Move &m) {
    auto ok = [](int v) { return v >= 1 && v <= 8; };
    return ok(m.r1) && ok(m.f1) && ok(m.r2) && ok(m.f2);
}

// Holds a flag set for a scope, and puts back what it was.
class Hold {
public:
    explicit Hold(bool &flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~Hold() { m_flag = m_before; }
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;

private:
    bool &m_flag;
    bool m_before;
};

} // namespace

PuzzleGame::PuzzleGame(const WindowProfile &profile, const PieceSet &pieces, GameServices services,
                       PuzzleView &view)
    : book(profile.book),
      display(profile.display, board, pieces, services.clock, services.pump, view),
      voice(profile.voice, services.clips, services.clock, services.pump, view, display),
      m_profile(profile), m_services(services), m_view(view) {}

// ---------------------------------------------------------------------------
// Window load and activation

void PuzzleGame::Load() {
    display.ChessSet = kBoardsStandard;
    GetBoardColor();
    GetDragSpeed();
    GetChessSet();
    voice.GetTalkSetting(m_services.settings);
    // The book's stem is the profile's, or the level's the application set.
    SetGame();
}

void PuzzleGame::GetBoardColor() {
    display.BoardColor = m_profile.display.boardColor;
    display.DrawRollUpBoard();
}

void PuzzleGame::GetDragSpeed() {
    const float speed = ReadSpeedSetting(m_services.settings);
    display.DragSpeed = speed;
    display.Pausetime = speed;
}

void PuzzleGame::GetChessSet() {
    display.ChessSet = ReadPiecesSetting(m_services.settings);
}

void PuzzleGame::Activate() {
    voice.SayPiece("Chimes");
    display.SetBoardSize();
    ActivateGame();
    voice.SayGo();
    if (display.DragSpeed == 0)
        display.SetGameSpeed(SaveSpeedOption);
    display.ShowCBoard();
    if (m_profile.activationPrompts) {
        m_view.focusBoard();
        voice.SayEatTheCheese();
    }
}

// ---------------------------------------------------------------------------
// Books and marks

void PuzzleGame::LoadBookRS() {
    if (m_profile.titleShowsBookStem)
        lblTitle = book.BookFileStem;
    book.ClearSQLArrays();
    report(book.LoadBookArray(book.BookFileStem, SignedText(BookNumber)));
}

void PuzzleGame::LoadChess() {
    setUpPuzzle();
}
void PuzzleGame::LoadCheese() {
    setUpPuzzle();
}

void PuzzleGame::setUpPuzzle() {
    lblBook = PlainText(BookNumber);
    lblPuzzle = PlainText(PuzzleIndex);
    PuzzleMissed = 0;
    SetStatus();
    // A puzzle number past the loaded records sets up the blank entry.
    const BookRecord blank;
    const BookRecord &record = PuzzleIndex >= 0 && PuzzleIndex <= kBookRecordsCapacity
                                   ? book.BookRecords[static_cast<std::size_t>(PuzzleIndex)]
                                   : blank;
    FillMoveList(MoveList, record.MoveText);
    board.FillFromText(record.BoardText);
    display.ShowCBoard();
    m_showedMe = false;
    if (recorder)
        recorder->Shown(BookNumber, PuzzleIndex);
}

void PuzzleGame::LoadScores() {
    report(book.LoadScores());
    m_view.setGridRows(book.GridRows());
    m_services.pump.processEvents();
    SetGameGrid();
}

void PuzzleGame::SaveScoreToFile(const std::string &NewScore) {
    reportWrite(book.SaveScoreToFile(NewScore, BookNumber, PuzzleIndex));
}

std::string PuzzleGame::Mark(int bookNumber, int puzzle) const {
    if (bookNumber < 0 || bookNumber > kBooks || puzzle < 0 ||
        puzzle > m_profile.book.puzzlesPerBook)
        return {};
    return book.PuzzleMarks[static_cast<std::size_t>(bookNumber)][static_cast<std::size_t>(puzzle)];
}

std::string ProblemMessage(const std::vector<BookProblem> &problems, const std::string &bookPath) {
    std::string text;
    const std::size_t shown = std::min(problems.size(), kProblemLinesShown);
    for (std::size_t i = 0; i < shown; ++i)
        text += problems[i].text() + "\n";
    if (problems.size() > shown) {
        // Quoted when it holds a blank, so that it can be copied as it stands.
        const bool quote = bookPath.find_first_of(" \t") != std::string::npos;
        const std::string file = quote ? "'" + bookPath + "'" : bookPath;
        text += "and " + std::to_string(problems.size() - shown) + " more; `zorbly-book check " +
                file + "` lists them all\n";
    }
    return text;
}

void PuzzleGame::report(const std::vector<BookProblem> &problems) {
    if (problems.empty())
        return;
    // Each problem is told once: a book read again at every puzzle, or a
    // save refused for a reason already given, brings no second message.
    std::vector<BookProblem> fresh;
    for (const auto &p : problems)
        if (m_reported.insert(p.text()).second)
            fresh.push_back(p);
    if (!fresh.empty())
        tell(ProblemMessage(fresh, book.BookFilePath));
}

void PuzzleGame::reportWrite(const WriteResult &result) {
    // A book that could not be read was reported then; refusing to write it
    // back needs no second message.
    if (!book.scoresRead())
        return;
    if (!result.ok && m_reported.insert(result.error).second)
        tell(result.error);
}

// ---------------------------------------------------------------------------
// Answers

bool PuzzleGame::whiteMoveLeft() const {
    const std::string &slot = MoveList[static_cast<std::size_t>(MoveCursor + 1)];
    return !SlotIsEmpty(slot) && onBoard(ReadMoveSlot(slot));
}

void PuzzleGame::computePercent() {
    Percent =
        TryCount > 0
            ? static_cast<std::int16_t>(RoundHalfEven((TryCount - MissCount) * 100.0 / TryCount))
            : 0;
}

void PuzzleGame::PicBoard_MouseDown(int /*button*/, int /*shift*/, float x, float y) {
    if (!m_profile.boardTakesClicks)
        return;
    m_view.setNextVisible(false);
    if (display.FloatBusy || display.OpponentMoving || m_moveInProgress)
        return;
    // A puzzle without a White move left counts as finished.
    if (PuzzleDone || !whiteMoveLeft()) {
        movingOn();
        return;
    }
    int column = 0;
    int row = 0;
    for (int i = 1; i <= 8; ++i)
        if (92 * (i - 1) + 1 < x && x < 92 * i + 1)
            column = i;
    for (int j = 1; j <= 8; ++j)
        if (92 * (j - 1) + 1 < y && y < 92 * j + 1)
            row = j;
    // A click on a grid line or past the board hits no square.
    if (column == 0 || row == 0)
        return;
    ClickColumn = static_cast<std::int16_t>(column);
    ClickRow = static_cast<std::int16_t>(row);
    ++TryCount;
    computePercent();
    SayAverage();
    dochessmove();
    display.ShowCBoard();
    if (PuzzleDone)
        DrawBox();
}

void PuzzleGame::picNext_Click() {
    PicBoard_MouseDown(1, 1, 1.0f, 1.0f);
    m_view.setNextVisible(false);
    m_services.pump.processEvents();
}

void PuzzleGame::recordFinished() {
    if (!recorder)
        return;
    // The mark the puzzle keeps: solved when it was never missed or when
    // the share of right clicks reaches the grade (CheckForGoodScore).
    FinishedPuzzle finished;
    finished.tries = TryCount;
    finished.misses = MissCount;
    finished.showedMe = m_showedMe;
    finished.percent =
        TryCount > 0 ? static_cast<int>(RoundHalfEven((TryCount - MissCount) * 100.0 / TryCount))
                     : 0;
    finished.grade = Grade();
    finished.mark = !PuzzleMissed || finished.percent >= finished.grade ? ' ' : 'X';
    if (PuzzleIndex >= 0 && PuzzleIndex <= kBookRecordsCapacity)
        finished.kind = MateKindId(book.BookRecords[static_cast<std::size_t>(PuzzleIndex)]);
    recorder->Finished(BookNumber, PuzzleIndex, finished);
}

void PuzzleGame::movingOn() {
    // Until the next puzzle is set up (through the applause and the wait
    // before a next level or a book started again) a tap answers nothing:
    // the puzzle on the board then is one already finished.
    const Hold busy(m_moveInProgress);
    PuzzleDone = 0;
    recordFinished();
    if (!PuzzleMissed)
        SaveScoreToFile(" ");
    SetNextPuzzle();
    if (Mark(BookNumber, PuzzleIndex) == " ") {
        m_finishing = true;
        CheckForBookDone();
        m_finishing = false;
        CheckForOpenPuzzle();
    }
    LoadChess();
    m_services.pump.processEvents();
    LoadScores();
    m_view.setGridCurrentCell(BookNumber, PuzzleIndex);
    voice.SayGo();
}

void PuzzleGame::dochessmove() {
    const Hold busy(m_moveInProgress);

    // White's move: the child must click the piece's own square or the square
    // above it on screen, into which the tall figures reach.
    ++MoveCursor;
    const Move white = ReadMoveSlot(MoveList[static_cast<std::size_t>(MoveCursor)]);
    const bool right = ClickColumn == white.f1 &&
                       (ClickRow == ScreenRow(white.r1) || ClickRow == ScreenRow(white.r1) - 1);
    if (recorder) {
        // What the child clicked: the figure on the square, or the one below
        // it when the click was on its head.
        const int rank = ScreenRow(ClickRow); // the row counts from the top
        char piece = rank >= 1 && rank <= 8 ? board.at(rank, ClickColumn) : ' ';
        if ((piece == ' ' || piece == '*') && rank > 1)
            piece = board.at(rank - 1, ClickColumn);
        const std::string square{static_cast<char>('a' + ClickColumn - 1),
                                 static_cast<char>('0' + rank)};
        recorder->Clicked(BookNumber, PuzzleIndex, square, piece, right);
    }
    if (!right) {
        --MoveCursor;
        ++MissCount;
        lblCount = SignedText(TryCount - MissCount) + "/" + PlainText(TryCount);
        SayAverage();
        SetXStatus();
        return;
    }

    voice.SayGreat();
    playStoredMove(white, Side::White);

    // Black's stored reply.
    ++MoveCursor;
    const std::string &slot = MoveList[static_cast<std::size_t>(MoveCursor)];
    const Move black = ReadMoveSlot(slot);
    if (SlotIsEmpty(slot) || !onBoard(black)) {
        PuzzleDone = -1;
        return;
    }
    m_services.pump.processEvents();
    playStoredMove(black, Side::Black);
}

void PuzzleGame::playStoredMove(const Move &move, Side side) {
    TargetColumn = static_cast<std::int16_t>(move.f2);
    TargetRow = static_cast<std::int16_t>(ScreenRow(move.r2));
    const StoredMovePlay play = PlayStoredMove(board, move, side);
    for (const MoveStep &step : play.steps) {
        // A promotion shows with the board the move ends on.
        if (step.kind == MoveStep::Kind::Promotion)
            continue;
        // The piece is lifted off the board, glides over it and is put down.
        board.at(step.fromRank, step.fromFile) = kEmpty;
        display.ShowCBoard();
        m_services.pump.processEvents();
        if (side == Side::Black)
            display.OpponentMoving = -1;
        display.MovePiece(static_cast<std::int16_t>(step.fromFile),
                          static_cast<std::int16_t>(ScreenRow(step.fromRank)),
                          static_cast<std::int16_t>(step.toFile),
                          static_cast<std::int16_t>(ScreenRow(step.toRank)),
                          std::string(1, step.piece));
        board.at(step.toRank, step.toFile) = step.piece;
        display.ShowCBoard();
        m_services.pump.processEvents();
    }
    board = play.after;
    display.ShowCBoard();
    if (play.castles)
        ++MoveCursor; // the extra slot after a castling king move
}

void PuzzleGame::tell(const std::string &text) {
    voice.Speak(text);
    m_services.dialogs.message(text);
}

void PuzzleGame::cmdShowMe_Click() {
    if (m_moveInProgress)
        return;
    if (PuzzleDone || !whiteMoveLeft()) {
        tell(kCheeseMate);
        return;
    }
    const Move next = ReadMoveSlot(MoveList[static_cast<std::size_t>(MoveCursor + 1)]);
    const int x0 = 92 * (next.f1 - 1);
    const int b = 92 * (9 - next.r1);
    // The piece's square and the square above it, where its figure stands.
    display.FrameOnBoard(x0 - 1, b - 1, x0 + 93, b - 183, kLightRed);
    display.FrameOnBoard(x0, b, x0 + 92, b - 184, kLightRed);
    display.FrameOnBoard(x0 + 1, b + 1, x0 + 91, b - 185, kLightRed);
    if (recorder && !m_showedMe)
        recorder->ShowMe(BookNumber, PuzzleIndex);
    m_showedMe = true;
    SetXStatus();
    m_view.focusBoard();
}

void PuzzleGame::SetStatus() {
    if (!m_profile.voice.hasStatusLine)
        return;
    const std::string &mark = book.LastMark;
    if (mark == " ") {
        voice.ShowMessage(QT_TRANSLATE_NOOP("Prompts", "Done"));
        m_view.setMessageColor(kLightGreen);
    } else if (mark == "x") {
        voice.ShowMessage(QT_TRANSLATE_NOOP("Prompts", "new"));
        m_view.setMessageColor(kYellow);
    } else if (mark == "X") {
        m_view.setMessageColor(kLightRed);
        voice.ShowMessage(kTryAgain);
        voice.SayPiece("Click");
    }
}

void PuzzleGame::SetXStatus() {
    PuzzleMissed = 1;
    SaveScoreToFile("X");
    m_services.pump.processEvents();
    SetStatus();
}

void PuzzleGame::DrawBox() {
    m_services.pump.processEvents();
}

void PuzzleGame::SetGame() {
    display.DrawRollUpBoard();
    BookNumber = 1;
    PuzzleIndex = 1;
    OpenGameRecordSet();
    if (m_profile.setGameChecksBookDone)
        CheckForBookDone();
    CheckForOpenPuzzle();
    setUpPuzzle();
    SetGameGrid();
}

void PuzzleGame::ActivateGame() {
    m_view.setGridCurrentCell(BookNumber, PuzzleIndex);
    m_services.pump.processEvents();
}

// ---------------------------------------------------------------------------
// Grading

double PuzzleGame::Grade() const {
    return GradeNumber(book.lblGrade).value_or(kGradeWithoutNumber);
}

void PuzzleGame::SayAverage() {
    computePercent();
    if (Percent >= Grade()) {
        m_view.setMessageColor(kLightGreen);
        voice.SayEatTheCheese();
    }
}

void PuzzleGame::CheckForGoodScore() {
    if (Percent >= Grade())
        SaveScoreToFile(" ");
    TryCount = 0;
    Percent = 0;
    MissCount = 0;
}

// ---------------------------------------------------------------------------
// Navigation

void PuzzleGame::SetGameGrid() {
    // The grid's header, widths and size are fixed by the window; nothing
    // here changes them.
}

void PuzzleGame::SetNextPuzzle() {
    CheckForGoodScore();
    if (PuzzleIndex == m_profile.book.puzzlesPerBook) {
        m_services.pump.processEvents();
        PuzzleIndex = 1;
    } else {
        ++PuzzleIndex;
    }
    MoveCursor = 0;
}

void PuzzleGame::CheckForOpenPuzzle() {
    // Steps over solved puzzles, wrapping after 10. If every number turns out
    // solved, the puzzle stays where it was rather than looping for ever.
    const std::int16_t start = PuzzleIndex;
    std::set<int> visited;
    while (Mark(BookNumber, PuzzleIndex) == " ") {
        if (!visited.insert(PuzzleIndex).second) {
            PuzzleIndex = start;
            return;
        }
        ++PuzzleIndex;
        if (PuzzleIndex > 10)
            PuzzleIndex = 1;
    }
}

void PuzzleGame::CheckForBookDone() {
    m_services.pump.processEvents();
    LoadScores();
    m_services.pump.processEvents();
    for (int p = 1; p <= 5; ++p)
        if (Mark(BookNumber, p) != " ")
            return;
    CheckForAllDone();
}

void PuzzleGame::CheckForAllDone() {
    for (int r = 1; r <= kBooks; ++r) {
        for (int c = 1; c <= 10; ++c) {
            const std::string m = Mark(r, c);
            if (m == " " || m == "0")
                continue;
            const std::int16_t oldBook = BookNumber;
            const std::int16_t oldPuzzle = PuzzleIndex;
            BookNumber = static_cast<std::int16_t>(r);
            PuzzleIndex = 1;
            book.ClearSQLArrays();
            const auto problems = book.LoadBookArray(book.BookFileStem, SignedText(BookNumber));
            for (const auto &p : problems) {
                if (p.line == 0) {
                    // The book could not be read: keep the marks and the puzzle shown.
                    report(problems);
                    BookNumber = oldBook;
                    PuzzleIndex = oldPuzzle;
                    return;
                }
            }
            if (m_profile.titleShowsBookStem)
                lblTitle = book.BookFileStem;
            report(problems);
            MoveCursor = 0;
            return;
        }
    }
    if (goOnToNextLevel())
        return;
    StartBookAgain();
}

bool PuzzleGame::goOnToNextLevel() {
    // Only a child's own finish moves on: not the grown-ups' Reset, nor a
    // book found done when the window opens.
    if (!m_finishing || !EnterLevel || Level < 1 || Level >= kLevelCount ||
        !ReadSwitch(m_services.settings, NextLevelSetting))
        return false;
    voice.SayPiece("Applause");
    m_services.pump.processEvents();
    // The applause is heard before the next puzzle comes, as before a reset.
    Delay(2.0f, m_services.clock, m_services.pump);
    // The finished level keeps its marks; the next one opens at its first
    // open puzzle.
    enterLevel(Level + 1);
    return true;
}

bool PuzzleGame::ChangeLevel(int level) {
    if (m_moveInProgress || !EnterLevel)
        return false;
    enterLevel(level);
    return true;
}

void PuzzleGame::enterLevel(int level) {
    EnterLevel(level);
    if (recorder)
        recorder->BookChanged(book.BookFileStem + ".txt");
    MoveCursor = 0;
    PuzzleDone = 0;
    SetGame();
    LoadScores();
}

void PuzzleGame::StartBookAgain() {
    if (m_profile.resetPlaysApplause)
        voice.SayPiece("Applause");
    m_services.pump.processEvents();
    if (ResetBusy)
        return;
    ResetBusy = -1;
    voice.BSay(m_profile.resetBalloon);
    reportWrite(book.ResetMarks());
    if (recorder)
        recorder->Reset();
    StartAfterReset();
}

void PuzzleGame::MSFlexGrid1_MouseDown(int row) {
    if (row < 1 || row > kBooks || m_moveInProgress)
        return;
    BookNumber = static_cast<std::int16_t>(row);
    PuzzleIndex = 0;
    LoadBookRS();
    if (book.BookRecordEnd == 1) {
        tell(kNoPuzzles);
        return;
    }
    SetNextPuzzle();
    CheckForBookDone();
    CheckForOpenPuzzle();
    setUpPuzzle();
    m_view.setGridCurrentCell(BookNumber, PuzzleIndex);
}

void PuzzleGame::StepToNextBoard() {
    m_services.pump.processEvents();
    SetNextPuzzle();
    if (Mark(BookNumber, PuzzleIndex) == " ") {
        CheckForBookDone();
        CheckForOpenPuzzle();
    }
    MoveCursor = 0;
    LoadCheese();
    display.ShowCBoard();
    m_view.setGridCurrentCell(BookNumber, PuzzleIndex);
    m_view.focusGrid();
}

// ---------------------------------------------------------------------------
// Reset

std::string PuzzleGame::Confirm(const std::string &InMsg) {
    return m_services.dialogs.askYesNo(InMsg, "Plavex") ? "Yes" : " No";
}

void PuzzleGame::mnuReset_Click() {
    if (m_moveInProgress)
        return;
    if (Confirm(QT_TRANSLATE_NOOP("Prompts", "Reset?")) != " No")
        StartBookAgain();
    else
        tell(kResetCancelled);
}

void PuzzleGame::StartAfterReset() {
    m_services.pump.processEvents();
    Delay(1.0f, m_services.clock, m_services.pump);
    m_services.pump.processEvents();
    Delay(1.0f, m_services.clock, m_services.pump);
    MoveCursor = 0;
    PuzzleDone = 0;
    SetGame();
    ActivateGame();
    setUpPuzzle();
    LoadScores();
    m_view.repaintWindow();
    ResetBusy = 0;
}

// ---------------------------------------------------------------------------

void SaveSpeedOption(SettingsStore &store, PuzzleGame &playWindow, float SpeedChoice) {
    WriteSpeedSetting(store, SpeedChoice);
    playWindow.display.DragSpeed = SpeedChoice;
    playWindow.display.DrawRollUpBoard();
    playWindow.display.ShowCBoard();
}

} // namespace zorbly
