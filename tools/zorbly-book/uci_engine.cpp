#include "uci_engine.h"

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

bool UciEngine::start(const std::string &path, std::string *error) {
    auto fail = [&](const std::string &why) {
        if (error)
            *error = why;
        stop();
        return false;
    };
    if (!IsExecutableFile(path))
        return fail(path + " is not an executable file");

    // A dead engine must show up as a failed write, not kill the tool.
    std::signal(SIGPIPE, SIG_IGN);

    int toEngine[2], fromEngine[2];
    if (pipe2(toEngine, O_CLOEXEC) != 0)
        return fail(std::strerror(errno));
    if (pipe2(fromEngine, O_CLOEXEC) != 0) {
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
        dup2(toEngine[0], STDIN_FILENO);
        dup2(fromEngine[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0)
            dup2(devNull, STDERR_FILENO);
        execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(toEngine[0]);
    close(fromEngine[1]);
    m_pid = pid;
    m_toEngine = toEngine[1];
    m_fromEngine = fromEngine[0];
    m_path = path;
    m_buffer.clear();

    const int searchTimeout = m_timeoutMs;
    m_timeoutMs = 10000; // the handshake is quick or never
    if (!send("uci"))
        return fail("cannot talk to " + path);
    std::string line;
    m_name = path;
    bool ok = false;
    while (readLine(line)) {
        if (line.rfind("id name ", 0) == 0)
            m_name = line.substr(8);
        if (line == "uciok") {
            ok = true;
            break;
        }
    }
    if (!ok)
        return fail(path + " does not speak UCI");
    send("setoption name Threads value 1");
    send("setoption name Hash value 32");
    if (!send("isready") || !waitFor("readyok", error))
        return fail(path + " is not ready");
    m_timeoutMs = searchTimeout;
    return true;
}

void UciEngine::stop() {
    if (m_pid > 0) {
        send("quit");
        if (m_toEngine >= 0)
            close(m_toEngine);
        m_toEngine = -1;
        // Give it a moment to leave by itself, then make sure.
        for (int i = 0; i < 50; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            usleep(10000);
        }
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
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

bool UciEngine::readLine(std::string &line) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs);
    while (true) {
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
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd pfd{m_fromEngine, POLLIN, 0};
        const int ready = poll(&pfd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char chunk[4096];
        const ssize_t n = read(m_fromEngine, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

bool UciEngine::waitFor(std::string_view token, std::string *error) {
    std::string line;
    while (readLine(line)) {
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
    if (!running()) {
        result.error = "the engine is not running";
        return result;
    }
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
    while (readLine(line)) {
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
        if (sawScore && multipv == 1 && !bound) {
            result.mate = mate;
            result.mateIn = mate ? value : 0;
            result.centipawns = mate ? 0 : value;
        }
    }
    result.error = "the engine did not answer in time";
    stop();
    return result;
}

} // namespace zorbly
