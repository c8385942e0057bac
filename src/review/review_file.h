#pragma once
// The review plan's file: review.txt in the player's folder, beside their
// books, one line per item that is to come back (see docs/review.md). It
// is read and written only through the safe writer, and a file that cannot
// be read is never written over: it is kept as it is, said so, and the
// session works from an empty plan in memory.
#include "review/review_plan.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zorbly {

// Larger files are neither read nor written (about 80,000 items).
inline constexpr std::uintmax_t kLargestReviewBytes = 4u << 20;
inline constexpr const char *kReviewFileName = "review.txt";

// The file's text for plan, and the plan of such a text. Parse fails (why
// says "line N: ...") on anything it does not understand, and plan is then
// left empty.
std::string FormatReviewPlan(const ReviewPlan &plan);
bool ParseReviewPlan(std::string_view text, ReviewPlan &plan, std::string &why);

class ReviewFile {
public:
    // The plan of the player whose folder is folder.
    explicit ReviewFile(const std::string &folder);

    // Reads the file and settles the plan for today (a clock that jumped).
    // A missing file is an empty plan. False when a file is there but cannot
    // be read or understood: problem() says so, the plan is empty, and Save
    // leaves the file alone for as long as this object lives.
    bool Load(Day today);
    // Writes the plan; false (problem() says why) when it was not written.
    // A file that turned unreadable since Load is not written over either.
    bool Save();

    ReviewPlan &plan() { return m_plan; }
    const ReviewPlan &plan() const { return m_plan; }
    const std::string &path() const { return m_path; }
    const std::string &problem() const { return m_problem; }
    bool kept() const { return m_kept; }

private:
    std::string m_path;
    ReviewPlan m_plan;
    std::string m_problem;
    std::string m_known; // the file's content as last read or written
    bool m_kept = false; // the file is left as it is for this session
};

} // namespace zorbly
