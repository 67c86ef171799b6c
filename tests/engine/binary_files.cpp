/*
 * Decodes head and cell-by-cell budget files from a byte string into records, then compares two
 * files record by record. ByteReader walks the bytes with a cursor, copying fixed-size values in
 * host byte order and throwing with the byte offset when a value or array would run past the end;
 * checkedSize bounds each header's sizes before an array is read. Both comparisons parse both
 * files first, turn any parse exception into an assertion failure, then check headers (times
 * within a relative tolerance) and values, reporting the first differing record before any
 * difference in record counts.
 */
#include "engine/binary_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace {

// Holds a reference, so the string passed in must outlive the reader.
class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}
    bool atEnd() const { return at_ == bytes_.size(); }
    std::size_t offset() const { return at_; }

    template <class T> T next() {
        // Written as a subtraction from the remaining bytes, since `at_` never passes the size and
        // size minus `at_` cannot wrap.
        if (bytes_.size() - at_ < sizeof(T)) {
            throw std::runtime_error("file ends inside a record at byte " + std::to_string(at_));
        }
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    std::string text16() {
        if (bytes_.size() - at_ < 16) {
            throw std::runtime_error("file ends inside a text at byte " + std::to_string(at_));
        }
        std::string text = bytes_.substr(at_, 16);
        at_ += 16;
        return text;
    }
    template <class T> std::vector<T> many(std::size_t count) {
        // Dividing the remaining bytes avoids overflowing `count * sizeof(T)` for a huge count
        // read from a corrupt file.
        if (count > (bytes_.size() - at_) / sizeof(T)) {
            throw std::runtime_error("file ends inside an array at byte " + std::to_string(at_));
        }
        std::vector<T> values(count);
        if (count == 0) {
            return values; // data() may be null: memcpy must not see it
        }
        std::memcpy(values.data(), bytes_.data() + at_, count * sizeof(T));
        at_ += count * sizeof(T);
        return values;
    }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

// Zero or negative sizes, or ones above the caps, come from a corrupt header and are refused,
// naming all three. For 20 x 15 x 3 the result is 900.
std::size_t checkedSize(int a, int b, int c = 1) {
    if (a <= 0 || b <= 0 || c <= 0 || a > 100000 || b > 100000 || c > 10000) {
        throw std::runtime_error("implausible array size " + std::to_string(a) + " x " +
                                 std::to_string(b) + " x " + std::to_string(c));
    }
    return static_cast<std::size_t>(a) * b * c;
}

// Sentinel values are compared exactly, never within a tolerance.
bool isMarker(float value) {
    return std::fabs(value) >= 1e19F || value == -9999.0F || value == 999.99F;
}

// One unit in the fourth significant digit of `value`.
double fourthDigitUnit(double value) {
    // For 45.678, log10 is 1.66, the floor is 1, and the unit is 10^-2 = 0.01. A zero value would
    // give log10 of minus infinity, so callers handle zero apart.
    return std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 3.0);
}

// Relative to the larger magnitude: 86400 and 86400.1 differ by 0.1, within 2e-6 x 86400.1 (about
// 0.17). Two zeros also agree.
bool sameTime(float a, float b) {
    return std::fabs(a - b) <= 2e-6F * std::max(std::fabs(a), std::fabs(b));
}

} // namespace

std::string HeadRecord::describe() const {
    std::ostringstream out;
    out << "'" << text << "' step " << step << " period " << period << " layer " << layer;
    return out.str();
}

std::string BudgetRecord::describe() const {
    std::ostringstream out;
    out << "'" << text << "' step " << step << " period " << period << " method " << method;
    return out.str();
}

// Expands any method into a full-grid array of ncol x nrow x |nlay| values. Methods 0 and 1
// already hold that array and return it as stored.
std::vector<float> BudgetRecord::cellFlows() const {
    const std::size_t layerCells = static_cast<std::size_t>(ncol) * nrow;
    const std::size_t cellCount = layerCells * static_cast<std::size_t>(std::abs(nlay));
    std::vector<float> flows(cellCount, 0.0F);
    switch (method) {
    case 0:
    case 1:
        return values;
    case 2:
    case 5:
        // List cell numbers count from 1 over the whole grid; a cell listed twice gets both flows
        // added, and at() throws for a number outside the grid.
        for (std::size_t n = 0; n < cells.size(); ++n) {
            flows.at(static_cast<std::size_t>(cells[n] - 1)) += values[n];
        }
        return flows;
    case 3:
        // Value n goes to column position n in its layer's slab. With ncol 3 and nrow 2 there are
        // 6 cells per layer, so entry 4 in layer 2 lands at 1 x 6 + 4 = 10.
        for (std::size_t n = 0; n < layerCells; ++n) {
            flows.at(static_cast<std::size_t>(layers[n] - 1) * layerCells + n) = values[n];
        }
        return flows;
    case 4:
        // Only the first layer's cells are filled; the rest stay zero.
        std::copy(values.begin(), values.end(), flows.begin());
        return flows;
    default:
        return flows;
    }
}

// Each record is a fixed header followed by ncol x nrow floats. The loop stops only when the bytes
// are used up exactly, so a partial last record throws.
std::vector<HeadRecord> readHeadRecords(const std::string& bytes) {
    std::vector<HeadRecord> records;
    ByteReader in(bytes);
    while (!in.atEnd()) {
        HeadRecord record;
        record.step = in.next<std::int32_t>();
        record.period = in.next<std::int32_t>();
        record.periodTime = in.next<float>();
        record.totalTime = in.next<float>();
        record.text = in.text16();
        record.ncol = in.next<std::int32_t>();
        record.nrow = in.next<std::int32_t>();
        record.layer = in.next<std::int32_t>();
        record.values = in.many<float>(checkedSize(record.ncol, record.nrow));
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<BudgetRecord> readBudgetRecords(const std::string& bytes) {
    std::vector<BudgetRecord> records;
    ByteReader in(bytes);
    while (!in.atEnd()) {
        BudgetRecord r;
        r.step = in.next<std::int32_t>();
        r.period = in.next<std::int32_t>();
        r.text = in.text16();
        r.ncol = in.next<std::int32_t>();
        r.nrow = in.next<std::int32_t>();
        r.nlay = in.next<std::int32_t>();
        const std::size_t layerCells = checkedSize(r.ncol, r.nrow);
        // Compact records write nlay negative, so its magnitude gives the cell count.
        const std::size_t cells = checkedSize(r.ncol, r.nrow, std::abs(r.nlay));
        // A positive nlay is the full form: no method or time fields follow, so `method` stays 0
        // and the times stay zero.
        if (r.nlay > 0) {
            r.values = in.many<float>(cells);
            records.push_back(std::move(r));
            continue;
        }
        r.method = in.next<std::int32_t>();
        r.stepLength = in.next<float>();
        r.periodTime = in.next<float>();
        r.totalTime = in.next<float>();
        if (r.method == 1) {
            r.values = in.many<float>(cells);
        } else if (r.method == 2 || r.method == 5) {
            r.valuesPerEntry = 1;
            if (r.method == 5) {
                // Method 5 gives NAUX+1, and the 16-byte names of the auxiliary values follow and
                // are skipped.
                r.valuesPerEntry = in.next<std::int32_t>();
                if (r.valuesPerEntry < 1 || r.valuesPerEntry > 100) {
                    throw std::runtime_error("implausible NAUX+1 " +
                                             std::to_string(r.valuesPerEntry));
                }
                in.many<char>(16 * static_cast<std::size_t>(r.valuesPerEntry - 1));
            }
            const auto count = in.next<std::int32_t>();
            // A list longer than ten entries per cell is taken as a corrupt count.
            if (count < 0 || static_cast<std::size_t>(count) > cells * 10) {
                throw std::runtime_error("implausible NLIST " + std::to_string(count));
            }
            for (std::int32_t n = 0; n < count; ++n) {
                r.cells.push_back(in.next<std::int32_t>());
                r.values.push_back(in.next<float>());
                // The auxiliary values after each flow are skipped, so only cell and flow are
                // kept.
                in.many<float>(static_cast<std::size_t>(r.valuesPerEntry - 1));
            }
        } else if (r.method == 3) {
            // A layer number for each column position comes before the values, as cellFlows
            // expects.
            r.layers = in.many<std::int32_t>(layerCells);
            r.values = in.many<float>(layerCells);
        } else if (r.method == 4) {
            r.values = in.many<float>(layerCells);
        } else {
            throw std::runtime_error("unknown IMETH " + std::to_string(r.method) + " of " +
                                     r.describe());
        }
        records.push_back(std::move(r));
    }
    return records;
}

testing::AssertionResult headFilesAgree(const std::string& actualBytes,
                                        const std::string& expectedBytes) {
    std::vector<HeadRecord> actual, expected;
    try {
        actual = readHeadRecords(actualBytes);
        expected = readHeadRecords(expectedBytes);
    } catch (const std::exception& problem) {
        return testing::AssertionFailure() << problem.what();
    }
    // Only the common records are compared first, so a difference inside them is named before a
    // difference in count.
    for (std::size_t r = 0; r < std::min(actual.size(), expected.size()); ++r) {
        const HeadRecord& a = actual[r];
        const HeadRecord& e = expected[r];
        const std::string where = "record " + std::to_string(r + 1) + " (" + e.describe() + ")";
        // Equal ncol and nrow also make both value arrays the same length, which keeps a.values[n]
        // in range below.
        if (a.step != e.step || a.period != e.period || a.text != e.text || a.ncol != e.ncol ||
            a.nrow != e.nrow || a.layer != e.layer || !sameTime(a.periodTime, e.periodTime) ||
            !sameTime(a.totalTime, e.totalTime)) {
            return testing::AssertionFailure()
                   << where << ": header differs, found " << a.describe() << " at times "
                   << a.periodTime << ", " << a.totalTime << " against " << e.periodTime << ", "
                   << e.totalTime;
        }
        for (std::size_t n = 0; n < e.values.size(); ++n) {
            const float av = a.values[n];
            const float ev = e.values[n];
            // Sentinels must match exactly. A zero expected value allows less than 1e-3. Otherwise
            // the gap may reach 1.0001 units of the fourth digit: for 45.678 that is 0.010001, so
            // 45.688 still passes.
            const bool close =
                isMarker(ev) || isMarker(av)
                    ? av == ev
                    : (ev == 0.0F ? std::fabs(av) < 1e-3F
                                  : std::fabs(av - ev) <= 1.0001 * fourthDigitUnit(ev));
            if (!close) {
                return testing::AssertionFailure()
                       << where << ": cell " << n + 1 << " is " << av << ", expected " << ev;
            }
        }
    }
    if (actual.size() != expected.size()) {
        return testing::AssertionFailure()
               << actual.size() << " records, expected " << expected.size();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult budgetFilesAgree(const std::string& actualBytes,
                                          const std::string& expectedBytes) {
    std::vector<BudgetRecord> actual, expected;
    try {
        actual = readBudgetRecords(actualBytes);
        expected = readBudgetRecords(expectedBytes);
    } catch (const std::exception& problem) {
        return testing::AssertionFailure() << problem.what();
    }
    for (std::size_t r = 0; r < std::min(actual.size(), expected.size()); ++r) {
        const BudgetRecord& a = actual[r];
        const BudgetRecord& e = expected[r];
        const std::string where = "record " + std::to_string(r + 1) + " (" + e.describe() + ")";
        // Equal value counts are checked here, so the value loop below never reads past
        // `a.values`.
        if (a.step != e.step || a.period != e.period || a.text != e.text || a.ncol != e.ncol ||
            a.nrow != e.nrow || a.nlay != e.nlay || a.method != e.method ||
            a.valuesPerEntry != e.valuesPerEntry || a.values.size() != e.values.size() ||
            a.cells != e.cells || a.layers != e.layers) {
            return testing::AssertionFailure()
                   << where << ": found " << a.describe() << " with " << a.values.size()
                   << " values (expected " << e.values.size() << "), sizes " << a.ncol << " x "
                   << a.nrow << " x " << a.nlay << ", or other cells or layers";
        }
        // Method 0 records carry no times, so theirs are left at zero and skipped.
        if (e.method != 0 &&
            (!sameTime(a.stepLength, e.stepLength) || !sameTime(a.periodTime, e.periodTime) ||
             !sameTime(a.totalTime, e.totalTime))) {
            return testing::AssertionFailure() << where << ": times " << a.stepLength << " "
                                               << a.periodTime << " " << a.totalTime;
        }
        // The tolerance scales with the record's largest expected magnitude; if all expected
        // values are zero, any nonzero actual value fails.
        float largest = 0.0F;
        for (const float v : e.values) {
            largest = std::max(largest, std::fabs(v));
        }
        // Storage is S/Δt times the difference of a step's old and new heads, which MODFLOW
        // takes in single precision: heads that agree to one unit of single precision (7.6E-06
        // at 100 m) leave a transient step's storage within 3E-04 of the record's largest.
        const float tolerance = e.text == "         STORAGE" ? 3e-4F : 1e-4F;
        for (std::size_t n = 0; n < e.values.size(); ++n) {
            // With a largest flow of 2000, a value may be off by 0.2, or 0.6 for storage.
            if (std::fabs(a.values[n] - e.values[n]) > tolerance * largest) {
                return testing::AssertionFailure()
                       << where << ": value " << n + 1 << " is " << a.values[n] << ", expected "
                       << e.values[n] << " (largest " << largest << ")";
            }
        }
    }
    if (actual.size() != expected.size()) {
        return testing::AssertionFailure()
               << actual.size() << " records, expected " << expected.size();
    }
    return testing::AssertionSuccess();
}
