#pragma once
// zorbly-book lessons: a lesson unit judged as the lesson windows will show
// and play it, and printed for other tools.
#include "lessons/lesson_unit.h"
#include "puzzle_line.h"

#include <string>
#include <vector>

namespace zorbly {

struct LessonCheckReport {
    std::string fileName;
    bool unreadable = false;            // the file could not be read at all
    std::vector<std::string> problems;  // "FILE: line N (rook Walk 1): ..."
    std::vector<std::string> unchecked; // the engine gave no answer in time
    int levels = 0;
    int engineChecked = 0; // mates the engine confirmed
    bool ok() const { return !unreadable && problems.empty(); }
};

// Every problem of one level, without file or line.
std::vector<std::string> CheckLessonLevel(const lessons::LessonLevel &level,
                                          const EngineSettings &engine,
                                          std::vector<std::string> &unchecked, int &engineChecked);

LessonCheckReport CheckLessonFile(const std::string &path, const EngineSettings &engine);

// The unit as JSON: {"unit": ..., "levels": [{"unit", "stage", "level",
// "goal", "area": {"name", "files", "ranks"}, "board": {square: letter as in
// FEN, upper case White},
// "stars": [...], "target"}]}.
std::string LessonUnitJson(const lessons::LessonUnit &unit);

} // namespace zorbly
