/*
 * Joins the problems with a newline between each pair and none after the last; no problems give an
 * empty string.
 */
#include "writers/writer_result.h"

namespace veldra {

std::string joinProblems(const std::vector<std::string>& problems) {
    std::string message;
    for (const auto& problem : problems) {
        if (!message.empty()) {
            message += '\n';
        }
        message += problem;
    }
    return message;
}

} // namespace veldra
