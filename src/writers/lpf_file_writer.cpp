/*
 * Builds the text of the layer property flow file from the Parameters page's lists and the model
 * state. The DIS write must have run first, because it stores the grid size, the layer count and
 * whether any period is transient. Layer header lines come from the stored layer type tokens and
 * averaging and vertical-conductivity choices. Each layer's arrays then come from
 * appendLayerArray, which reads the state's kind and constant tables at the same index as the
 * page's entry. All problems are gathered in one list, and any problem empties the text.
 */
#include "writers/lpf_file_writer.h"

#include "input/esri_grid.h"
#include "model/number_format.h"
#include "writers/array_block.h"

#include <algorithm>

namespace veldra {

namespace {

// One of the page's lists with the tables that its inserts fill.
struct ParameterList {
    const char* name;
    // These are references into the page's lists and the state's tables, so a ParameterList must
    // not outlive them; here each one is a local of buildLpfFile.
    const std::vector<std::string>& entries;
    const std::vector<int>& kinds;
    const std::vector<double>& constants;
    const char* controlLine; // array control line of a distribution grid
};

// Layers are counted from 0 in code but from 1 for the user: layer 0 gives "Layer 1".
std::string layerName(int layer) {
    return "Layer " + std::to_string(layer + 1);
}

std::string listName(const ParameterList& list) {
    return std::string("the \"") + list.name + "\" list";
}

// Appends the array of `layer` from `list`: "CONSTANT <value>" or the grid's rows.
void appendLayerArray(std::string& out, const ParameterList& list, int layer,
                      const ModelState& state, std::vector<std::string>& problems) {
    const auto index = static_cast<std::size_t>(layer);
    // Every layer up to the layer count needs an entry in each list that is read for it, so a
    // short list is reported layer by layer.
    if (index >= list.entries.size()) {
        problems.push_back(layerName(layer) + " has no entry in " + listName(list));
        return;
    }
    // The sign of the stored kind picks the array form: positive means a constant, negative means
    // a grid path, and zero, or no kind stored for this index, means the entry cannot be written.
    const int kind = index < list.kinds.size() ? list.kinds[index] : 0;
    if (kind == 0) {
        problems.push_back(layerName(layer) + ", " + listName(list) + ": the entry \"" +
                           list.entries[index] + "\" has no stored value; insert it again");
        return;
    }
    if (kind > 0) {
        // If the constants table is shorter than the kinds table, the constant written is 0.
        const double constant = index < list.constants.size() ? list.constants[index] : 0.0;
        out += "CONSTANT ";
        appendG(out, constant);
        out += '\n';
        return;
    }
    // On a failed read, readModelGrid has already added its problem and nothing is appended here;
    // the text is emptied at the end anyway.
    const auto values = readModelGrid(list.entries[index], state.rowCount, state.columnCount,
                                      layerName(layer) + ", " + listName(list), problems);
    if (values) {
        // The horizontal conductivity list's control line carries one more field than the other
        // lists' lines, so the line comes from the list and is not fixed here.
        out += list.controlLine;
        out += '\n';
        appendArrayRows(out, *values, state.rowCount, state.columnCount);
    }
}

// A header line repeating `token` once per layer, each followed by one blank, then `comment`.
void appendRepeatedLine(std::string& out, std::string_view token, int layers,
                        std::string_view comment) {
    // Example: token "1", 3 layers and comment " ; LAYAVG(NLAY)" give "1 1 1  ; LAYAVG(NLAY)".
    // With 0 layers, the line holds only the comment.
    for (int layer = 0; layer < layers; ++layer) {
        out += token;
        out += ' ';
    }
    out += comment;
    out += '\n';
}

} // namespace

// Splits on blanks and tabs, and a run of separators counts as one: " 1  0\t1 " gives {"1", "0",
// "1"}, and a string of only blanks gives no tokens.
std::vector<std::string> layerTypeTokenList(std::string_view layerTypeTokens) {
    std::vector<std::string> tokens;
    std::size_t position = 0;
    while (position < layerTypeTokens.size()) {
        const auto start = layerTypeTokens.find_first_not_of(" \t", position);
        if (start == std::string_view::npos) {
            break;
        }
        auto end = layerTypeTokens.find_first_of(" \t", start);
        if (end == std::string_view::npos) {
            end = layerTypeTokens.size();
        }
        tokens.emplace_back(layerTypeTokens.substr(start, end - start));
        position = end;
    }
    return tokens;
}

// Only a token made entirely of '0' characters counts as confined: "00" gives false, while "1" and
// "10" give true.
bool isConvertibleLayerToken(std::string_view token) {
    return token.find_first_not_of('0') != std::string_view::npos;
}

WriterResult buildLpfFile(const LayerPropertyLists& lists, const ModelState& state) {
    WriterResult result;
    auto& problems = result.problems;
    // Nothing else is checked without the DIS write, since the grid size and layer count it stores
    // are needed for every later step.
    if (!state.disWritten) {
        problems.push_back("The DIS file has not been written yet: write it on the "
                           "Discretization page before the LPF file");
        return result;
    }
    // The count is clamped so that a negative layer count writes no per-layer fields or arrays.
    const int layers = std::max(state.layerCount(), 0);
    // These checks do not return, so the user sees every problem of the page at once.
    if (layers > 0 && state.layerAveraging.empty()) {
        problems.push_back("No averaging method is chosen");
    }
    if (layers > 0 && state.verticalKMode.empty()) {
        problems.push_back("No meaning of the vertical hydraulic conductivity is chosen "
                           "(\"Vertical values\" or \"Ratio Horiz/Vert\")");
    }

    const std::vector<std::string> tokens = layerTypeTokenList(state.layerTypeTokens);
    std::string& out = result.text;
    out += "0 -2.000000000000E+020 0 ; ILPFCB, HDRY, NPLPF\n";
    // The loop is bounded by both the layer count and the token count. When tokens are missing,
    // the LAYTYP line is short, and each such layer is reported below.
    for (int layer = 0; layer < layers && layer < static_cast<int>(tokens.size()); ++layer) {
        out += tokens[static_cast<std::size_t>(layer)];
        out += ' ';
    }
    out += " ; LAYTYP(NLAY)\n";
    appendRepeatedLine(out, state.layerAveraging, layers, " ; LAYAVG(NLAY)");
    appendRepeatedLine(out, "1.0", layers, "  ; CHANI(NLAY)");
    appendRepeatedLine(out, state.verticalKMode, layers, " ; LAYVKA(NLAY)");
    appendRepeatedLine(out, "0", layers, " ; LAYWET(NLAY)");

    const ParameterList horConduct{"Horizontal hydraulic cond.", lists.horConduct,
                                   state.horConductKinds, state.horConductConstants,
                                   "INTERNAL 1.0 (FREE) 12"};
    const ParameterList vertConduct{"Vertical hydraulic cond.", lists.vertConduct,
                                    state.vertConductKinds, state.vertConductConstants,
                                    "INTERNAL 1.0 (FREE)"};
    const ParameterList specStorage{"Specific storage", lists.specStorage, state.specStorageKinds,
                                    state.specStorageConstants, "INTERNAL 1.0 (FREE)"};
    const ParameterList specYield{"Specific yield", lists.specYield, state.specYieldKinds,
                                  state.specYieldConstants, "INTERNAL 1.0 (FREE)"};

    for (int layer = 0; layer < layers; ++layer) {
        const bool hasEntry = static_cast<std::size_t>(layer) < lists.horConduct.size();
        const bool hasType = static_cast<std::size_t>(layer) < tokens.size();
        // A layer with no horizontal entry is not reported here, because appendLayerArray already
        // reports its missing entry.
        if (hasEntry && !hasType) {
            problems.push_back(layerName(layer) +
                               " has no layer type (Confined or Convertible) "
                               "in " +
                               listName(horConduct));
        }
        appendLayerArray(out, horConduct, layer, state, problems);
        appendLayerArray(out, vertConduct, layer, state, problems);
        // Within a layer the arrays go in the order HK, VKA, SS, SY. SS and SY are written only
        // when some period is transient.
        if (state.anyPeriodTransient) {
            appendLayerArray(out, specStorage, layer, state, problems);
            // A layer without a type token gets no SY array, and it already carries a problem.
            if (hasType && isConvertibleLayerToken(tokens[static_cast<std::size_t>(layer)])) {
                appendLayerArray(out, specYield, layer, state, problems);
            }
        }
    }

    // Emptying the text keeps a caller from writing a partial file when only some arrays failed.
    if (!problems.empty()) {
        result.text.clear();
    }
    return result;
}

} // namespace veldra
