/*
 * Words the stress-period parts of problem messages. Periods are numbered from 1, and singular or
 * plural forms are chosen by count.
 */
#include "writers/stress_period_problems.h"

#include "model/number_format.h"

namespace veldra {

namespace {

std::string number(std::size_t value) {
    return formatInteger(static_cast<long>(value));
}

} // namespace

std::string stressPeriodLabel(std::size_t index) {
    return "Stress period " + number(index + 1);
}

std::string missingPeriodEntries(std::string_view listName, std::string_view entry,
                                 std::string_view entries, std::size_t given, std::size_t periods) {
    std::string text(listName);
    text += ": " + number(given) + " " + std::string(given == 1 ? entry : entries) + " for " +
            number(periods) + (periods == 1 ? " stress period; " : " stress periods; ");
    // Callers pass given < periods, since the difference is unsigned. Example: 1 entry for 3
    // periods gives "stress periods 2 to 3", and 2 entries for 3 give "stress period 3 has no".
    if (periods - given == 1) {
        text += "stress period " + number(periods) + " has no " + std::string(entry) + ".";
    } else {
        text += "stress periods " + number(given + 1) + " to " + number(periods) + " have no " +
                std::string(entry) + ".";
    }
    return text;
}

} // namespace veldra
