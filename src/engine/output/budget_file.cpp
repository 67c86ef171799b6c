/*
 * Writes cell-by-cell budget terms, each to the file of its unit, in full-array or compact form.
 * Each term first calls startTerm, which opens the unit's stream on first use, points current_ at
 * it and writes the headers into buffer_. The term's values then follow in the same buffer_, and
 * flush moves the buffer to current_. Large terms are flushed partway, and every term ends with a
 * flush. Without compact output, list and column terms are spread into full arrays and written as
 * method 1.
 */
#include "engine/output/budget_file.h"

#include "engine/output/binary_record.h"

#include <utility>

namespace veldra::engine {

namespace {

// Records are handed to the file in pieces of about this size.
constexpr std::size_t flushSize = 1 << 20;

// The values are the IMETH codes written in the compact second header.
enum Method { fullArray = 1, constantHeadCells = 2, layerIndicator = 3, topLayer = 4, entries = 5 };

} // namespace

BudgetFile::BudgetFile(std::function<std::filesystem::path(int unit)> pathOf, bool compact,
                       const DisInput& dis)
    : pathOf_(std::move(pathOf)), compact_(compact), nlay_(dis.nlay), nrow_(dis.nrow),
      ncol_(dis.ncol) {}

std::optional<std::string> BudgetFile::error() const {
    // The map is ordered by unit, so the error reported is that of the lowest failing unit.
    for (const auto& [unit, stream] : streams_) {
        if (stream->error()) {
            return stream->error();
        }
    }
    return std::nullopt;
}

std::optional<std::string> BudgetFile::finish() {
    std::optional<std::string> first;
    // Every stream is finished even after one fails, and only the first problem is kept.
    for (auto& [unit, stream] : streams_) {
        const auto problem = stream->finish();
        if (problem && !first) {
            first = problem;
        }
    }
    return first;
}

void BudgetFile::startTerm(int unit, std::string_view text, int method) {
    auto& stream = streams_[unit];
    if (!stream) {
        // A unit's file is created when it gets its first term, so units that never save anything
        // create no file.
        stream = std::make_unique<TextFileStream>(pathOf_(unit));
    }
    current_ = stream.get();
    appendInt32(buffer_, time_.step);
    appendInt32(buffer_, time_.period);
    appendText16(buffer_, text);
    appendInt32(buffer_, ncol_);
    appendInt32(buffer_, nrow_);
    // Compact form is marked by a negative layer count: 3 layers are written as -3.
    appendInt32(buffer_, compact_ ? -nlay_ : nlay_);
    if (compact_) {
        appendInt32(buffer_, method);
        appendReal32(buffer_, time_.stepLength);
        appendReal32(buffer_, time_.periodTime);
        appendReal32(buffer_, time_.totalTime);
    }
}

void BudgetFile::flush() {
    // This needs a term started by startTerm, because current_ stays null until then.
    current_->append(buffer_);
    buffer_.clear();
}

void BudgetFile::appendValues(const std::vector<float>& values) {
    for (const float value : values) {
        appendReal32(buffer_, value);
        if (buffer_.size() >= flushSize) {
            flush();
        }
    }
}

// No partial flush is done here: the indicators are one per column and are followed straight away
// by the values, which do flush.
void BudgetFile::appendIntegers(const std::vector<int>& values) {
    for (const int value : values) {
        appendInt32(buffer_, value);
    }
}

// NLIST, then per entry the cell number (from 1, layer by layer, row by row) and the flow.
void BudgetFile::appendList(const std::vector<ListedFlow>& flows) {
    appendInt32(buffer_, static_cast<std::int32_t>(flows.size()));
    for (const ListedFlow& entry : flows) {
        // Cells are stored from 0 but written from 1, so cell 0 appears as 1.
        appendInt32(buffer_, static_cast<std::int32_t>(entry.cell + 1));
        appendReal32(buffer_, entry.flow);
        if (buffer_.size() >= flushSize) {
            flush();
        }
    }
}

std::vector<float> BudgetFile::arrayOf(const std::vector<ListedFlow>& flows) const {
    std::vector<float> values(static_cast<std::size_t>(nlay_) * nrow_ * ncol_, 0.0F);
    for (const ListedFlow& entry : flows) {
        // A cell listed twice gets the sum of its flows: two entries of 5 and -2 give 3.
        values[entry.cell] += static_cast<float>(entry.flow);
    }
    return values;
}

void BudgetFile::cellArray(int unit, std::string_view text, const std::vector<float>& values) {
    startTerm(unit, text, fullArray);
    appendValues(values);
    flush();
}

void BudgetFile::constantHeadList(int unit, std::string_view text,
                                  const std::vector<ListedFlow>& flows) {
    // Without compact output the list becomes a full array and is written with method 1.
    if (!compact_) {
        cellArray(unit, text, arrayOf(flows));
        return;
    }
    startTerm(unit, text, constantHeadCells);
    appendList(flows);
    flush();
}

void BudgetFile::entryList(int unit, std::string_view text, const std::vector<ListedFlow>& flows) {
    if (!compact_) {
        // MODFLOW's list packages write no full array for a period without entries.
        if (!flows.empty()) {
            cellArray(unit, text, arrayOf(flows));
        }
        return;
    }
    startTerm(unit, text, entries);
    appendInt32(buffer_, 1); // NAUX + 1: no auxiliary values are saved
    appendList(flows);
    flush();
}

void BudgetFile::columnValues(int unit, std::string_view text, const std::vector<int>& layers,
                              const std::vector<float>& values) {
    if (!compact_) {
        // One value per column is spread into the layer that the indicator names. With 6 columns,
        // layers[4] = 2 puts the value at index 1 * 6 + 4 = 10. Without indicators every value
        // goes into the top layer, and all other cells stay zero.
        std::vector<float> cells(static_cast<std::size_t>(nlay_) * values.size(), 0.0F);
        for (std::size_t column = 0; column < values.size(); ++column) {
            const std::size_t layer =
                layers.empty() ? 0 : static_cast<std::size_t>(layers[column] - 1);
            cells[layer * values.size() + column] = values[column];
        }
        cellArray(unit, text, cells);
        return;
    }
    // An empty indicator list means the values belong to the top layer (method 4); otherwise the
    // indicators are written before the values (method 3).
    startTerm(unit, text, layers.empty() ? topLayer : layerIndicator);
    appendIntegers(layers);
    appendValues(values);
    flush();
}

} // namespace veldra::engine
