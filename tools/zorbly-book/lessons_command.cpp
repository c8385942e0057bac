// zorbly-book lessons check FILE... and lessons show FILE --json: lesson
// units judged as the lesson windows show and play them, and printed for
// other tools.
#include "tool_command.h"

#include "lesson_check.h"

#include <iostream>

namespace zorbly {
namespace {

// Files are judged in the order given, and the exit status keeps the worst result. An unreadable
// file sets kUsage, which a later file with problems cannot lower, because kProblems only replaces
// kOk.
int RunLessonsCheck(const Args &args, const std::vector<std::string> &files) {
    if (files.empty())
        return UsageError("lessons check needs at least one lesson file");
    // Opened once, before the loop, so every file is judged with the same engine settings and a
    // failed engine choice stops the run before anything is printed.
    EngineChoice engine = OpenEngine(args);
    if (engine.failed)
        return kUsage;
    const bool quiet = args.flag("--quiet");
    int status = kOk;
    for (const std::string &path : files) {
        const LessonCheckReport report = CheckLessonFile(path, engine.settings);
        for (const std::string &problem : report.problems)
            std::cout << problem << "\n";
        // Notices are printed even with --quiet but leave the status alone, since ok() looks only
        // at problems and readability.
        for (const std::string &notice : report.unchecked)
            std::cout << notice << "\n";
        if (report.unreadable)
            status = kUsage;
        else if (!report.ok() && status == kOk)
            status = kProblems;
        if (!quiet && !report.unreadable) {
            std::cout << report.fileName << ": " << Plural(report.levels, "level") << ", "
                      << (report.problems.empty()
                              ? std::string("no problems")
                              : Plural(static_cast<long>(report.problems.size()), "problem"));
            // The count of confirmed mates is given only for a usable engine. Otherwise the
            // summary carries the engine notice, so that "no problems" is not read as "mates
            // confirmed".
            if (engine.engine && engine.engine->usable())
                std::cout << " (mates confirmed with " << engine.engine->name() << ": "
                          << report.engineChecked << ")";
            else
                std::cout << " (" << EngineNotice(engine) << ")";
            std::cout << "\n";
        }
    }
    return status;
}

int RunLessonsShow(const Args &args, const std::vector<std::string> &files) {
    if (files.size() != 1)
        return UsageError("lessons show needs one lesson file");
    if (!args.flag("--json"))
        return UsageError("lessons show prints JSON only: give --json");
    // The unit is tested before it is dereferenced. Without one, the damage text goes to stderr,
    // so stdout carries nothing but JSON.
    const lessons::UnitReading reading = lessons::ReadUnitFile(files.front());
    if (!reading.unit) {
        std::cerr << "zorbly-book: " << files.front() << ": " << reading.damage.text() << "\n";
        return kUsage;
    }
    std::cout << LessonUnitJson(*reading.unit);
    return kOk;
}

int RunLessons(const Args &args) {
    if (args.positional.empty())
        return UsageError("lessons needs check or show");
    // The first positional word is the action and the rest are files: "lessons check a b" gives
    // the action "check" and the files a and b. The caller has made sure that the list is not
    // empty.
    const std::string action = args.positional.front();
    const std::vector<std::string> files(args.positional.begin() + 1, args.positional.end());
    if (action == "check")
        return RunLessonsCheck(args, files);
    if (action == "show")
        return RunLessonsShow(args, files);
    return UsageError("lessons " + action + ": the lessons command is check or show");
}

} // namespace

// One option table serves both actions, so the line is read before the action is known. Each
// action then looks up the flags it needs.
const Command kLessonsCommand{{"lessons"},
                              EngineOptions() +
                                  CommandOptions{{"--quiet", false}, {"--json", false}},
                              RunLessons};

} // namespace zorbly
