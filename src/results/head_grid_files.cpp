/*
 * Lists the head grid files of a directory by their names. Each entry whose name parses as mfP, a
 * period number, L, a layer number and .asc becomes a record with both numbers and its path. The
 * results are sorted by period, then by layer.
 */
#include "results/head_grid_files.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <tuple>

namespace veldra {

namespace {

// Reads the digits at the start of `text` into `value`; returns what follows them.
std::optional<std::string_view> takeNumber(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus, so "-1" parses and is refused here, while a leading plus
    // or space gives no digits and fails.
    if (ec != std::errc() || end == text.data() || value < 0) {
        return std::nullopt;
    }
    return text.substr(static_cast<std::size_t>(end - text.data()));
}

std::optional<HeadGridFile> headGridOf(const std::filesystem::path& path) {
    const std::string fileName = path.filename().string();
    std::string_view name = fileName;
    if (!name.starts_with("mfP") || !name.ends_with(".asc")) {
        return std::nullopt;
    }
    // Drops the three-character prefix and the four-character suffix, so "mfP12L3.asc" leaves
    // "12L3".
    name = name.substr(3, name.size() - 7);
    HeadGridFile grid;
    const auto afterPeriod = takeNumber(name, grid.period);
    if (!afterPeriod || !afterPeriod->starts_with("L")) {
        return std::nullopt;
    }
    const auto rest = takeNumber(afterPeriod->substr(1), grid.layer);
    if (!rest || !rest->empty()) {
        return std::nullopt;
    }
    grid.path = path.string();
    return grid;
}

} // namespace

std::vector<HeadGridFile> findHeadGrids(const std::string& directory) {
    std::vector<HeadGridFile> grids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        // The name test comes first, and a file system error from is_regular_file counts as not a
        // regular file.
        if (const auto grid = headGridOf(entry.path()); grid && entry.is_regular_file(error)) {
            grids.push_back(*grid);
        }
    }
    // Numbers are compared, not names, so period 2 comes before period 10.
    std::sort(grids.begin(), grids.end(), [](const HeadGridFile& a, const HeadGridFile& b) {
        return std::tie(a.period, a.layer) < std::tie(b.period, b.layer);
    });
    return grids;
}

} // namespace veldra
