#pragma once
// A chess engine spoken to over UCI through a pipe. The tool's own rules
// answer "is this legal" and "does this mate at once"; whether a move forces
// mate in two or three needs a real search, and an engine does that well.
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

    // Starts the program and waits for its UCI handshake.
    bool start(const std::string &path, std::string *error = nullptr);
    bool running() const { return m_pid > 0; }
    const std::string &name() const { return m_name; }
    const std::string &path() const { return m_path; }

    struct Result {
        bool ok = false;
        std::string error;
        std::string bestMove; // UCI text; "(none)" when the side to move has no move
        bool mate = false;    // the score is a mate score
        int mateIn = 0;       // moves to mate; > 0 the side to move mates, <= 0 it is mated
        int centipawns = 0;   // when !mate
    };

    // Searches fen to a fixed depth. When searchMoves is not empty the engine
    // considers only those first moves (UCI texts).
    Result search(const std::string &fen, int depth,
                  const std::vector<std::string> &searchMoves = {});

    // Seconds one search may take before the engine counts as hung.
    void setTimeout(int seconds) { m_timeoutMs = seconds * 1000; }

private:
    bool send(std::string_view line);
    bool readLine(std::string &line);
    bool waitFor(std::string_view token, std::string *error);
    void stop();

    pid_t m_pid = -1;
    int m_toEngine = -1;
    int m_fromEngine = -1;
    std::string m_buffer;
    std::string m_name;
    std::string m_path;
    int m_timeoutMs = 120000;
};

} // namespace zorbly
