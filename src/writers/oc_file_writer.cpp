/*
 * Builds the output control text from the Output Control page's choices and what the DIS write
 * stored. The number of periods is the size of timeStepCounts, and the layer count comes from the
 * state. chosenNumbers checks, sorts and deduplicates the entries. saveLine builds the one SAVE
 * HEAD line shared by every block, and each saved period gets a block at its last time step.
 * recordSavedOutput copies the saved lists into the state; call it only once the file is on disk.
 */
#include "writers/oc_file_writer.h"

#include "model/number_format.h"
#include "model/number_parse.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace veldra {

namespace {

// Example: 3 gives {1, 2, 3}; 0 or a negative count gives an empty list.
std::vector<int> oneToN(int count) {
    std::vector<int> numbers;
    for (int number = 1; number <= count; ++number) {
        numbers.push_back(number);
    }
    return numbers;
}

// A list entry as a whole number from 1 on, or nothing.
std::optional<int> entryNumber(const std::string& entry) {
    const auto value = parseWholeNumber(entry);
    // Rejects values below 1, values above 1e9 (which keeps the cast to int in range) and
    // fractions: "2.5" gives nothing, "3" gives 3.
    if (!value || *value < 1.0 || *value > 1e9 || std::floor(*value) != *value) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// The numbers the entries name, ascending and each once; entries that are not numbers from 1
// to `limit` become problems.
std::vector<int> chosenNumbers(const std::vector<std::string>& entries, int limit,
                               const std::string& what, const std::string& limitText,
                               std::vector<std::string>& problems) {
    std::vector<int> numbers;
    for (const auto& entry : entries) {
        const auto number = entryNumber(entry);
        if (!number) {
            problems.push_back("The " + what + " entry \"" + entry + "\" is not a " + what +
                               " number.");
        } else if (*number > limit) {
            std::string label = what + " " + formatInteger(*number);
            // Turns the first letter into a capital, assuming a lowercase letter as in both calls
            // here: "stress period 5" becomes "Stress period 5".
            label[0] = static_cast<char>(label[0] - 'a' + 'A');
            problems.push_back(label + " is chosen for saving heads, but " + limitText + ".");
        } else {
            numbers.push_back(*number);
        }
    }
    // Example: entries "3", "1", "3" give {1, 3}.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// A blank follows each number. With no layers the line is just "SAVE HEAD ", which the header says
// saves every layer.
std::string saveLine(const std::vector<int>& namedLayers) {
    std::string line = "SAVE HEAD ";
    for (const int layer : namedLayers) {
        appendInteger(line, layer);
        line += ' ';
    }
    return line;
}

} // namespace

OcFileResult buildOcFile(const ModelState& state, const OutputControlChoice& choice) {
    OcFileResult result;
    auto& problems = result.file.problems;
    if (!state.disWritten) {
        problems.push_back("The OC file needs the DIS file: write it on the Discretization page "
                           "first.");
        return result;
    }
    // Periods and their time-step counts are those of the DIS file last written, not the page's
    // current entries.
    const int periodCount = static_cast<int>(state.timeStepCounts.size());
    const int layerCount = std::max(state.layerCount(), 0);
    const std::vector<int> periods =
        choice.saveAllPeriods ? oneToN(periodCount)
                              : chosenNumbers(choice.periodEntries, periodCount, "stress period",
                                              "the DIS file last written has " +
                                                  formatInteger(periodCount) + " stress periods",
                                              problems);
    const std::vector<int> namedLayers =
        choice.saveAllLayers
            ? oneToN(layerCount)
            : chosenNumbers(choice.layerEntries, layerCount, "layer",
                            "the model has " + formatInteger(layerCount) + " layers", problems);
    // Both lists are checked before returning, so problems in both are reported together.
    if (!result.file.ok()) {
        return result;
    }
    const std::string line = saveLine(namedLayers);
    std::string& text = result.file.text;
    text = "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\n";
    for (const int period : periods) {
        text += "PERIOD ";
        appendInteger(text, period);
        text += " STEP ";
        // The index is in range because every period is from 1 to periodCount. The STEP written is
        // that period's time-step count, which is its last step.
        appendInteger(text, state.timeStepCounts[static_cast<std::size_t>(period - 1)]);
        text += '\n';
        text += line;
        text += '\n';
    }
    result.savedPeriods = periods;
    // "SAVE HEAD" naming no layer saves every layer; without a period block nothing is saved.
    if (!periods.empty()) {
        // Example: a layer list with no entries and 3 layers gives savedLayers {1, 2, 3}, matching
        // what the file's bare "SAVE HEAD" saves.
        result.savedLayers = namedLayers.empty() ? oneToN(layerCount) : namedLayers;
    }
    return result;
}

void recordSavedOutput(ModelState& state, const OcFileResult& written) {
    // The counts are kept alongside the lists and always equal their sizes.
    state.savedPeriods = written.savedPeriods;
    state.savedLayers = written.savedLayers;
    state.savedPeriodCount = static_cast<int>(written.savedPeriods.size());
    state.savedLayerCount = static_cast<int>(written.savedLayers.size());
}

} // namespace veldra
