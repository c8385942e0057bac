#pragma once
// A chess engine spoken to over UCI through a pipe. The tool's own rules
// answer "is this legal" and "does this mate at once"; whether a move forces
// mate in two or three needs a real search, and an engine does that well.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace zorbly {

class UciEngine {
public:
    UciEngine() = default;
    ~UciEngine();
    UciEngine(const UciEngine &) = delete;
    UciEngine &operator=(const UciEngine &) = delete;

    // The engine to use when none is named: "stockfish" on PATH, then
    // /usr/games/stockfish (Debian puts it there, outside most PATHs).
    // Empty when there is none.
    static std::string Find();

    // Starts the program and waits for its UCI handshake, at most the
    // timeout (and never more than 10 seconds) in all.
    bool start(const std::string &path, std::string *error = nullptr);
    bool running() const { return m_pid > 0; }
    // Running, or ended for being late and started again at the next search.
    bool usable() const { return running() || m_endedForBeingLate; }
    const std::string &name() const { return m_name; }
    const std::string &path() const { return m_path; }

    struct Result {
        bool ok = false;
        bool timedOut = false; // no answer by the deadline: the engine was ended
        std::string error;
        std::string bestMove; // UCI text; "(none)" when the side to move has no move
        bool mate = false;    // the score is a mate score
        int mateIn = 0;       // moves to mate; > 0 the side to move mates, <= 0 it is mated
        int centipawns = 0;   // when !mate
    };

    // Searches fen to a fixed depth. When searchMoves is not empty the engine
    // considers only those first moves (UCI texts). The timeout is a deadline
    // for the whole question, however much the engine prints meanwhile; past
    // it the engine is ended, and the next search starts it afresh.
    Result search(const std::string &fen, int depth,
                  const std::vector<std::string> &searchMoves = {});

    // Seconds one search may take before the engine counts as hung.
    void setTimeout(int seconds) { m_timeoutMs = seconds * 1000; }
    int timeoutSeconds() const { return m_timeoutMs / 1000; }

private:
    using Clock = std::chrono::steady_clock;
    bool send(std::string_view line);
    // One line, or false at the deadline (then m_late is set), at the end of
    // the output or on an error.
    bool readLine(std::string &line, Clock::time_point deadline);
    bool waitFor(std::string_view token, Clock::time_point deadline, std::string *error);
    // Asks the engine to quit, or (force, or when it does not) kills it and
    // whatever it started.
    void stop(bool force = false);

    pid_t m_pid = -1;
    int m_toEngine = -1;
    int m_fromEngine = -1;
    std::string m_buffer;
    std::string m_name;
    std::string m_path;
    int m_timeoutMs = 120000;
    bool m_late = false;              // the last readLine met its deadline
    bool m_endedForBeingLate = false; // start it again for the next search
};

} // namespace zorbly
