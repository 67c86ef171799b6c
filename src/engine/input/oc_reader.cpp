/*
 * Reads output control in its words form. Lines before the first PERIOD line set file-wide
 * choices: head and drawdown save unit and format, and COMPACT BUDGET. Each PERIOD line opens a
 * new block, and the SAVE and PRINT BUDGET lines after it mark what that block saves or prints.
 * Keywords not recognised are skipped without error. A number as the first word before any PERIOD
 * line signals the numeric form, which is refused.
 */
#include "engine/input/oc_reader.h"

#include "engine/input/fortran_format.h"
#include "engine/input/free_format.h"

#include <algorithm>

namespace veldra::engine {

namespace {

// Takes layer numbers from words[first] on and stops at the first word that is not an integer. It
// makes them zero-based, sorts them and drops duplicates. Example: "SAVE HEAD 3 1 3" gives {0, 2},
// and "SAVE HEAD" gives an empty list, meaning every layer.
std::vector<int> readLayers(TextFile& in, const std::vector<std::string_view>& words,
                            std::size_t first, const DisInput& dis) {
    std::vector<int> layers;
    for (std::size_t w = first; w < words.size(); ++w) {
        const auto layer = parseFortranInteger(words[w]);
        if (!layer) {
            break;
        }
        if (*layer < 1 || *layer > dis.nlay) {
            in.fail("layer " + std::to_string(*layer) + " is outside 1 to " +
                    std::to_string(dis.nlay));
        }
        layers.push_back(static_cast<int>(*layer) - 1);
    }
    std::sort(layers.begin(), layers.end());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    return layers;
}

// `HEAD SAVE UNIT n`, `HEAD SAVE FORMAT fmt [LABEL]` and the same for DRAWDOWN; PRINT settings
// concern the list file only.
void readSavingSetting(TextFile& in, const std::vector<std::string_view>& words,
                       const std::string& what, OcArraySaving& saving) {
    if (words.size() < 4 || upperCase(words[1]) != "SAVE") {
        return;
    }
    const std::string setting = upperCase(words[2]);
    if (setting == "UNIT") {
        saving.unit = integerField(in, words[3], what + " SAVE UNIT");
    } else if (setting == "FORMAT") {
        std::string problem;
        // A format is refused only when parseRealFormat reports a problem text; otherwise it is
        // stored as written.
        if (!parseRealFormat(words[3], &problem) && !problem.empty()) {
            in.fail(what + " SAVE FORMAT '" + excerpt(words[3]) + "': " + problem);
        }
        saving.format = std::string(words[3]);
        // LABEL is recognised only as the fifth word, right after the format.
        saving.label = words.size() > 4 && upperCase(words[4]) == "LABEL";
    }
}

void readFirstBlockLine(TextFile& in, const std::vector<std::string_view>& words, OcInput& oc) {
    const std::string keyword = upperCase(words[0]);
    if (keyword == "HEAD") {
        readSavingSetting(in, words, "HEAD", oc.head);
    } else if (keyword == "DRAWDOWN") {
        readSavingSetting(in, words, "DRAWDOWN", oc.drawdown);
    } else if (keyword == "COMPACT" && words.size() > 1 && upperCase(words[1]) == "BUDGET") {
        oc.compactBudget = true;
    }
}

// SAVE HEAD and SAVE DRAWDOWN take an optional layer list, SAVE BUDGET only sets its flag, and any
// other word is ignored.
void readSaveLine(TextFile& in, const std::vector<std::string_view>& words, const DisInput& dis,
                  OcBlock& block) {
    if (words.size() < 2) {
        return;
    }
    const std::string what = upperCase(words[1]);
    if (what == "HEAD") {
        block.saveHead = true;
        block.headLayers = readLayers(in, words, 2, dis);
    } else if (what == "DRAWDOWN") {
        block.saveDrawdown = true;
        block.drawdownLayers = readLayers(in, words, 2, dis);
    } else if (what == "BUDGET") {
        block.saveBudget = true;
    }
}

} // namespace

OcInput readOc(TextFile& in, const DisInput& dis) {
    in.skipCommentLines();
    OcInput oc;
    // After every push_back this pointer is taken again from back(), because the push can
    // reallocate blocks and leave an older pointer dangling.
    OcBlock* block = nullptr;
    while (!in.atEnd()) {
        const auto words = splitFields(in.nextLine("output control"));
        if (words.empty() || words[0].front() == '#') {
            continue;
        }
        const std::string keyword = upperCase(words[0]);
        // Checked only before the first block. Inside a block, a line starting with a number is an
        // unknown keyword and is skipped.
        if (!block && parseFortranInteger(words[0])) {
            in.fail("numeric output control is not supported; use the words form");
        }
        if (keyword == "PERIOD") {
            OcBlock next;
            // A PERIOD line with no number gives period 0, which the check below rejects. STEP
            // defaults to 1.
            next.period = words.size() > 1 ? integerField(in, words[1], "PERIOD") : 0;
            next.step = 1;
            if (words.size() > 3 && upperCase(words[2]) == "STEP") {
                next.step = integerField(in, words[3], "STEP");
            }
            // Only the lower bound is checked; period and step are not compared with the stress
            // periods of DIS here.
            if (next.period < 1 || next.step < 1) {
                in.fail("PERIOD and STEP must be at least 1");
            }
            oc.blocks.push_back(next);
            block = &oc.blocks.back();
        } else if (!block) {
            readFirstBlockLine(in, words, oc);
        } else if (keyword == "SAVE") {
            readSaveLine(in, words, dis, *block);
        } else if (keyword == "PRINT" && words.size() > 1 && upperCase(words[1]) == "BUDGET") {
            block->printBudget = true;
        }
    }
    return oc;
}

} // namespace veldra::engine
