#pragma once
// The options a man page lists: the tag line after each .TP of its OPTIONS
// section, with "\-" read as "-", one a line. The tests that hold a
// program's --help and its man page to the same options read them so.
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace zorbly::testing {

inline std::string ManPageOptionTags(const std::string &path) {
    std::ifstream page(path);
    std::string tags;
    bool options = false, tagged = false;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind(".SH", 0) == 0) {
            options = line == ".SH OPTIONS";
        } else if (options && line == ".TP") {
            tagged = true;
        } else if (tagged) {
            tagged = false;
            tags += std::regex_replace(line, std::regex(R"(\\-)"), "-") + "\n";
        }
    }
    return tags;
}

} // namespace zorbly::testing
