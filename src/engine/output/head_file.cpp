#include "engine/output/head_file.h"

#include "engine/output/binary_record.h"
#include "engine/output/head_output.h"

#include <utility>

namespace veldra::engine {

namespace {

// Text is handed to the file in pieces of about this size, so a layer of millions of cells
// never sits in memory as a whole.
constexpr std::size_t flushSize = 1 << 20;

} // namespace

HeadFile::HeadFile(HeadSaving saving, const DisInput& dis)
    : saving_(std::move(saving)), nlay_(dis.nlay), nrow_(dis.nrow), ncol_(dis.ncol) {}

std::optional<std::string> HeadFile::save(const std::vector<double>& heads,
                                          const std::vector<int>& layers, const HeadTime& time) {
    if (!stream_) {
        stream_ = std::make_unique<TextFileStream>(saving_.path);
    }
    std::vector<int> saved = layers;
    if (saved.empty()) {
        for (int k = 0; k < nlay_; ++k) {
            saved.push_back(k);
        }
    }
    const std::size_t layerCells = static_cast<std::size_t>(nrow_) * ncol_;
    for (const int k : saved) {
        const double* layer = heads.data() + static_cast<std::size_t>(k) * layerCells;
        if (saving_.binary) {
            appendBinary(layer, k, time);
        } else {
            appendFormatted(layer, k, time);
        }
    }
    flush();
    return stream_->error();
}

// One record as MODFLOW's ULASAV writes it: KSTP KPER PERTIM TOTIM TEXT NCOL NROW ILAY, then
// the layer's values in single precision, row by row.
void HeadFile::appendBinary(const double* layer, int k, const HeadTime& time) {
    appendInt32(buffer_, time.step);
    appendInt32(buffer_, time.period);
    appendReal32(buffer_, time.periodTime);
    appendReal32(buffer_, time.totalTime);
    appendText16(buffer_, saving_.text);
    appendInt32(buffer_, ncol_);
    appendInt32(buffer_, nrow_);
    appendInt32(buffer_, k + 1);
    const std::size_t layerCells = static_cast<std::size_t>(nrow_) * ncol_;
    for (std::size_t n = 0; n < layerCells; ++n) {
        appendReal32(buffer_, layer[n]);
        if (buffer_.size() >= flushSize) {
            flush();
        }
    }
}

void HeadFile::appendFormatted(const double* layer, int k, const HeadTime& time) {
    if (saving_.label) {
        appendHeadLabel(buffer_, saving_.text, time.step, time.period, time.periodTime,
                        time.totalTime, ncol_, nrow_, k + 1, saving_.formatText);
    }
    for (int i = 0; i < nrow_; ++i) {
        appendHeadLayer(buffer_, layer + static_cast<std::size_t>(i) * ncol_, 1, ncol_,
                        saving_.format);
        if (buffer_.size() >= flushSize) {
            flush();
        }
    }
}

std::optional<std::string> HeadFile::finish() {
    if (!stream_) {
        return std::nullopt;
    }
    flush();
    return stream_->finish();
}

void HeadFile::flush() {
    stream_->append(buffer_);
    buffer_.clear();
}

} // namespace veldra::engine
