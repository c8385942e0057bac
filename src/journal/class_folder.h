#pragma once
// A class folder: a folder many machines see (a network share, a synced
// folder, a USB stick) where each machine keeps a copy of each child's
// journal, for the teacher's class report. A machine writes only its own
// files there, named after the child and the machine, so that no two
// machines ever write the same file and no sync tool has to merge edits.
//
// Copies are made on a thread of their own: a share that has gone away or
// hangs never holds up the child's play. Each copy is the whole journal, so
// the copy after a share comes back brings it up to date.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace zorbly {

// "Ada@kitchen.jsonl": the child's and the machine's names with anything
// that could lead out of the folder or upset another system (path
// separators, dots in front, "@", control characters, characters Windows
// refuses) turned into "_"; letters of any script are kept. The player with
// no child added is named by the account too, "player.ben@kitchen.jsonl", so
// that two accounts on one machine never write the same file.
std::string ClassFolderFileName(std::string_view child, std::string_view machine,
                                std::string_view account);
// The same with this account's name.
std::string ClassFolderFileName(std::string_view child, std::string_view machine);

inline constexpr char kNoChildFilePlayer[] = "player";  // before "@" in older names
inline constexpr char kNoChildFilePrefix[] = "player."; // before the account

// This computer's name, for ClassFolderFileName.
std::string MachineName();
// The name of the account the program runs under ("ben"); "user" when it
// has none.
std::string AccountName();

// Copies the journal source into folder as name: written beside it under a
// hidden name nobody can guess, flushed, then renamed over it, so that a
// reader never sees half a copy. A folder that is missing or no folder, a
// journal that is no regular file or too large, and anything but a regular
// file under name are refused: false with a reason.
bool CopyIntoFolder(const std::string &source, const std::string &folder, const std::string &name,
                    std::string &error);

class ClassFolderCopier {
public:
    ClassFolderCopier(std::string classFolder, std::string fileName);
    // Never waits for a copy that hangs: its thread is left to finish alone.
    ~ClassFolderCopier();
    ClassFolderCopier(const ClassFolderCopier &) = delete;
    ClassFolderCopier &operator=(const ClassFolderCopier &) = delete;

    // Asks for journalPath to be copied; returns at once. While a copy is
    // under way, the newest request waits for it and the ones between are
    // dropped (each copy is the whole journal).
    void CopySoon(const std::string &journalPath);

    // Waits at most timeout for every copy asked for so far; true when they
    // are done (whether or not they succeeded).
    bool WaitIdle(std::chrono::milliseconds timeout);

    // How the last copy went: empty when it was made. A copy that fails is
    // said on the standard error once for as long as the problem lasts.
    std::string LastError() const;
    // The problem of the last copy, once: empty when it was made, or when
    // this problem was handed out already (for a grown-up's window).
    std::string ProblemToTell();
    int CopiesMade() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace zorbly
