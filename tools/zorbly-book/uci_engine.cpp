/*
 * Runs a chess engine as a child process and holds a line-based UCI conversation with it over two
 * pipes. start() forks the program and completes the handshake, after which search() sends a
 * position and reads replies until "bestmove" or the deadline. Sends and reads share the pipe
 * descriptors and m_buffer, which keeps bytes that arrived beyond the last line taken. Failure
 * paths lead to stop(), which reaps the child and resets the descriptors. An engine killed for
 * lateness is remembered, so the next search() starts it again from m_path.
 */
#include "uci_engine.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorbly {

namespace {

// The regular-file test matters because directories usually carry the execute bit too. stat
// follows symbolic links, so a link to an executable passes.
bool IsExecutableFile(const std::string &path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string UciEngine::Find() {
    if (const char *pathEnv = std::getenv("PATH")) {
        std::stringstream dirs(pathEnv);
        std::string dir;
        while (std::getline(dirs, dir, ':')) {
            // An empty entry, as in "/a::/b", traditionally means the current directory; it is
            // skipped, so no engine is picked up from there.
            if (dir.empty())
                continue;
            const std::string candidate = dir + "/stockfish";
            if (IsExecutableFile(candidate))
                return candidate;
        }
    }
    if (IsExecutableFile("/usr/games/stockfish"))
        return "/usr/games/stockfish";
    return {};
}

UciEngine::~UciEngine() {
    stop();
}

// Replaces whatever engine is running. Every failure goes through fail, which also kills a
// half-started child, so false means nothing is left running.
bool UciEngine::start(const std::string &path, std::string *error) {
    auto fail = [&](const std::string &why) {
        if (error)
            *error = why;
        stop(true);
        return false;
    };
    stop(true);
    m_endedForBeingLate = false;
    if (!IsExecutableFile(path))
        return fail(path + " is not an executable file");

    // A dead engine must show up as a failed write, not kill the tool.
    std::signal(SIGPIPE, SIG_IGN);

    int toEngine[2], fromEngine[2];
    // Close-on-exec keeps the original pipe descriptors out of the engine. An inherited copy of
    // its own input's write end would stop it from ever seeing end of file there.
    if (pipe2(toEngine, O_CLOEXEC) != 0)
        return fail(std::strerror(errno));
    if (pipe2(fromEngine, O_CLOEXEC) != 0) {
        // The members don't own these descriptors yet, so the stop() inside fail would not close
        // them.
        close(toEngine[0]);
        close(toEngine[1]);
        return fail(std::strerror(errno));
    }
    const pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {toEngine[0], toEngine[1], fromEngine[0], fromEngine[1]})
            close(fd);
        return fail(std::strerror(errno));
    }
    if (pid == 0) {
        // A group of its own, so that ending a hung engine also ends what
        // it started.
        setpgid(0, 0);
        // dup2 copies don't inherit close-on-exec, so the standard streams survive the exec while
        // the originals close.
        dup2(toEngine[0], STDIN_FILENO);
        dup2(fromEngine[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0)
            dup2(devNull, STDERR_FILENO);
        execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
        // Reached only if exec failed. _exit avoids flushing stdio buffers copied from the parent;
        // the parent notices through end of file during the handshake.
        _exit(127);
    }
    setpgid(pid, pid); // as the child does, whichever comes first
    // While the parent held this side's write end of the output pipe, read would never report end
    // of file after the engine died.
    close(toEngine[0]);
    close(fromEngine[1]);
    m_pid = pid;
    m_toEngine = toEngine[1];
    m_fromEngine = fromEngine[0];
    m_path = path;
    // Leftover output of an earlier engine must not be taken for this one's handshake.
    m_buffer.clear();

    // The handshake is quick or never: one deadline for all of it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::min(m_timeoutMs, 10000));
    if (!send("uci"))
        return fail("cannot talk to " + path);
    std::string line;
    m_name = path;
    bool ok = false;
    while (readLine(line, deadline)) {
        // rfind with position 0 is a prefix test, and the prefix is 8 characters long: "id name
        // Foo 2" gives "Foo 2". Without such a line the path stays as the name.
        if (line.rfind("id name ", 0) == 0)
            m_name = line.substr(8);
        if (line == "uciok") {
            ok = true;
            break;
        }
    }
    if (!ok)
        return fail(path + " does not speak UCI (no \"uciok\"" +
                    (m_late
                         ? " within " + std::to_string(std::min(m_timeoutMs, 10000) / 1000) + " s"
                         : std::string()) +
                    ")");
    send("setoption name Threads value 1");
    send("setoption name Hash value 32");
    if (!send("isready") || !waitFor("readyok", deadline, error))
        return fail(path + " is not ready");
    return true;
}

void UciEngine::stop(bool force) {
    if (m_pid > 0) {
        if (!force)
            send("quit");
        if (m_toEngine >= 0)
            close(m_toEngine);
        // Marked closed at once, so the cleanup below doesn't close the same number twice.
        m_toEngine = -1;
        // Give it a moment to leave by itself, then make sure.
        for (int i = 0; !force && i < 50; ++i) {
            // Up to 50 checks 10 ms apart, about half a second. WNOHANG returns 0 while the child
            // still runs.
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            usleep(10000);
        }
        if (m_pid > 0) {
            // A negative pid addresses the whole process group that start() set up; the second
            // kill covers the child itself should that group not exist.
            kill(-m_pid, SIGKILL);
            kill(m_pid, SIGKILL);
            // Reaps the killed child, which would otherwise stay a zombie.
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    if (m_toEngine >= 0)
        close(m_toEngine);
    if (m_fromEngine >= 0)
        close(m_fromEngine);
    m_toEngine = m_fromEngine = -1;
}

bool UciEngine::send(std::string_view line) {
    if (m_toEngine < 0)
        return false;
    std::string text(line);
    text += '\n';
    std::size_t done = 0;
    // A pipe may accept only part of the text, so each pass continues after the bytes already
    // written.
    while (done < text.size()) {
        const ssize_t n = write(m_toEngine, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool UciEngine::readLine(std::string &line, Clock::time_point deadline) {
    m_late = false;
    while (true) {
        // The buffer is searched before the clock is checked, so a complete line that has already
        // arrived is delivered even past the deadline.
        const std::size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            line = m_buffer.substr(0, end);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            m_buffer.erase(0, end + 1);
            return true;
        }
        if (m_fromEngine < 0)
            return false;
        // Truncated to whole milliseconds: 2.7 ms left becomes 2, and less than 1 ms counts as
        // late.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            m_late = true;
            return false;
        }
        pollfd pfd{m_fromEngine, POLLIN, 0};
        // Rounded up, so that a quiet engine is waited for to the deadline.
        const int ready = poll(&pfd, 1, static_cast<int>(left.count()) + 1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            continue; // the deadline is checked above
        if (ready < 0)
            return false;
        char chunk[4096];
        const ssize_t n = read(m_fromEngine, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        // 0 is end of file. An unfinished last line stays in the buffer and is not returned.
        if (n <= 0)
            return false;
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

bool UciEngine::waitFor(std::string_view token, Clock::time_point deadline, std::string *error) {
    std::string line;
    while (readLine(line, deadline)) {
        if (line == token)
            return true;
    }
    if (error)
        *error = "no \"" + std::string(token) + "\" from the engine";
    return false;
}

UciEngine::Result UciEngine::search(const std::string &fen, int depth,
                                    const std::vector<std::string> &searchMoves) {
    Result result;
    // start() clears the flag first, so a failed restart is not retried by later searches.
    if (!running() && m_endedForBeingLate) {
        std::string why;
        if (!start(m_path, &why)) {
            result.error = "the engine could not be started again: " + why;
            return result;
        }
    }
    if (!running()) {
        result.error = "the engine is not running";
        return result;
    }
    // Taken after any restart, so the handshake doesn't use up the search's time.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
    // For depth 5 and two moves this builds "go depth 5 searchmoves e2e4 d2d4".
    std::string go = "go depth " + std::to_string(depth);
    if (!searchMoves.empty()) {
        go += " searchmoves";
        for (const std::string &move : searchMoves)
            go += ' ' + move;
    }
    if (!send("ucinewgame") || !send("position fen " + fen) || !send(go)) {
        result.error = "the engine stopped";
        stop();
        return result;
    }
    std::string line;
    while (readLine(line, deadline)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "bestmove") {
            words >> result.bestMove;
            result.ok = true;
            return result;
        }
        if (word != "info")
            continue;
        // Only the main line's score counts; later lines replace earlier ones.
        int multipv = 1;
        bool sawScore = false, mate = false;
        int value = 0;
        bool bound = false;
        while (words >> word) {
            if (word == "multipv")
                words >> multipv;
            else if (word == "score") {
                std::string kind;
                words >> kind >> value;
                sawScore = true;
                mate = kind == "mate";
            } else if (word == "lowerbound" || word == "upperbound")
                bound = true;
            else if (word == "pv")
                break;
        }
        // "score cp 20 lowerbound" is only a limit and leaves the previous score standing. "score
        // mate -2" sets mateIn to -2 and centipawns to 0.
        if (sawScore && multipv == 1 && !bound) {
            result.mate = mate;
            result.mateIn = mate ? value : 0;
            result.centipawns = mate ? 0 : value;
        }
    }
    // m_late still describes the readLine that ended the loop, telling a deadline from a closed
    // pipe or read error. Scores already gathered stay in the result, with ok false.
    if (m_late) {
        result.timedOut = true;
        result.error = "the chess engine gave no answer within " +
                       std::to_string(m_timeoutMs / 1000) + " s and was ended";
        stop(true);
        m_endedForBeingLate = true;
    } else {
        result.error = "the engine stopped";
        stop(true);
    }
    return result;
}

} // namespace zorbly
