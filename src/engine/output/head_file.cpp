#include "engine/output/head_file.h"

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
        if (saving_.label) {
            appendHeadLabel(buffer_, time.step, time.period, time.periodTime, time.totalTime, ncol_,
                            nrow_, k + 1, saving_.formatText);
        }
        const double* layer = heads.data() + static_cast<std::size_t>(k) * layerCells;
        for (int i = 0; i < nrow_; ++i) {
            appendHeadLayer(buffer_, layer + static_cast<std::size_t>(i) * ncol_, 1, ncol_,
                            saving_.format);
            if (buffer_.size() >= flushSize) {
                flush();
            }
        }
    }
    flush();
    return stream_->error();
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
