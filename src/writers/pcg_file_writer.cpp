#include "writers/pcg_file_writer.h"

#include <string_view>

namespace veldra {

namespace {

bool holdsOnlyBlanks(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool holdsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

void checkField(std::string_view label, std::string_view text, std::vector<std::string>& problems) {
    if (holdsLineBreak(text)) {
        problems.push_back("\"" + std::string(label) + "\" holds a line break: type one number");
    } else if (holdsOnlyBlanks(text)) {
        problems.push_back("\"" + std::string(label) + "\" is empty: MODFLOW needs a number");
    }
}

} // namespace

WriterResult buildPcgFile(const PcgSettings& settings) {
    WriterResult result;
    checkField("Max. number of outer iterations", settings.outerIterations, result.problems);
    checkField("Number of inner iterations", settings.innerIterations, result.problems);
    checkField("Head change criterion", settings.headChangeCriterion, result.problems);
    checkField("Residual criterion", settings.residualCriterion, result.problems);
    if (!result.ok()) {
        return result;
    }
    result.text = settings.outerIterations + " " + settings.innerIterations + "  1\n" +
                  settings.headChangeCriterion + " " + settings.residualCriterion + " 1 1 1 2 1\n";
    return result;
}

} // namespace veldra
