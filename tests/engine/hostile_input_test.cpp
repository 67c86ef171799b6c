// Hostile input: numbers that overflow, values that are not finite, grids too large to hold,
// directories in place of files and huge lines. Each ends the run with an input error that names
// the file, the line and the value, without undefined behaviour or an allocation that fails.
#include "engine/engine_run.h"
#include "engine/engine_test_support.h"
#include "engine/input/fortran_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One parameterized case: spoil edits the copied model before the run, and message is text that
// must appear both on standard error and in the list file.
struct HostileInput {
    const char* name;
    // Receives the CaseCopy, so it can rewrite an input through replaceIn or change the file on
    // disk directly; it runs before the engine starts.
    std::function<void(const CaseCopy&)> spoil;
    const char* message;
};

const char* const kTopLine = "INTERNAL 1.0 (FREE) 12\n59.2697 ";

// The grid messages follow from their products: 1 x 100000 x 100000 = 10000000000 and 2 x 32768 x
// 32768 = 2147483648, one past 2147483647, while 1 x 40000 x 40000 = 1600000000 fits and is
// refused only for memory. The expected text ends at "this machine has " because the amount
// depends on the host. Each memory figure works out to about 400 bytes a cell.
const HostileInput hostileInputs[] = {
    // Format numbers beyond int.
    {"arrayRepeatCountOverflowsInt",
     [](const CaseCopy& m) {
         m.replaceIn("model.dis", "INTERNAL 1.0 (FREE) 12", "INTERNAL 1.0 (99999999999G11.4) 12");
     },
     "model.dis, line 5: the repeat count 99999999999 in array format '(99999999999G11.4)' is "
     "larger than 2147483647"},
    {"arrayFieldWidthBeyondAnyLine",
     [](const CaseCopy& m) {
         m.replaceIn("model.dis", "INTERNAL 1.0 (FREE) 12", "INTERNAL 1.0 (20F1000000000.0) 12");
     },
     "model.dis, line 5: the field width 1000000000 in array format '(20F1000000000.0)' is "
     "larger than 1000"},
    {"integerMultiplierOverflowsInt",
     [](const CaseCopy& m) {
         // The first value -1 times 2000000000 still fits an int, but the second, 2, gives
         // 4000000000, past 2147483647, so the message names value 2.
         m.replaceIn("model.ba6", "INTERNAL 1 (FREE) 5 \n-1 1 ",
                     "INTERNAL 2000000000 (FREE) 5 \n-1 2 ");
     },
     "model.ba6, line 2: the multiplier 2000000000 of IBOUND layer 1 times the value 2 is too "
     "large for an integer"},
    {"headSaveFormatWidthOverflowsInt",
     [](const CaseCopy& m) { m.replaceIn("model.oc", "(10G11.4)", "(10G2147483647.4)"); },
     "model.oc, line 1: HEAD SAVE FORMAT '(10G2147483647.4)': the field width 2147483647 is "
     "larger than 1000"},
    {"headSaveFormatRepeatOverflowsInt",
     [](const CaseCopy& m) { m.replaceIn("model.oc", "(10G11.4)", "(99999999999G11.4)"); },
     "model.oc, line 1: HEAD SAVE FORMAT '(99999999999G11.4)': the repeat count 99999999999 is "
     "larger than 2147483647"},
    // Values that are not finite, in arrays, multipliers, wells and settings.
    {"overflowingLiteralInAnArray",
     [](const CaseCopy& m) {
         // 1e999 overflows even a double when parsed, and it must be reported rather than read as
         // infinity.
         m.replaceIn("model.dis", kTopLine, "INTERNAL 1.0 (FREE) 12\n1e999 ");
     },
     "model.dis, line 6: '1e999' is not a finite number (TOP row 1)"},
    {"overflowingStartingHead",
     [](const CaseCopy& m) {
         // Matching on HNOFLO's line "-9999" before the control line targets the STRT array rather
         // than TOP.
         m.replaceIn("model.ba6", "-9999\nINTERNAL 1.0 (FREE) 12\n45 ",
                     "-9999\nINTERNAL 1.0 (FREE) 12\n1e999 ");
     },
     "model.ba6, line 20: '1e999' is not a finite number (STRT layer 1 row 1)"},
    {"valueBeyondSinglePrecision",
     [](const CaseCopy& m) { m.replaceIn("model.dis", kTopLine, "INTERNAL 1.0 (FREE) 12\n4e38 "); },
     "model.dis, line 6: '4e38' is beyond single precision, about 3.4E+38 (TOP row 1)"},
    {"infinityInAnArray",
     [](const CaseCopy& m) { m.replaceIn("model.dis", kTopLine, "INTERNAL 1.0 (FREE) 12\ninf "); },
     "model.dis, line 6: 'inf' is not a number (TOP row 1)"},
    {"multiplierTimesValueOverflows",
     [](const CaseCopy& m) {
         // 1e37 alone is under the single-precision limit of about 3.4E+38, but 1e37 x 59.2697 is
         // about 5.9E+38, so only the product is refused.
         m.replaceIn("model.dis", "INTERNAL 1.0 (FREE) 12", "INTERNAL 1e37 (FREE) 12");
     },
     "model.dis, line 5: the multiplier 1e+37 of TOP times the value 59.2697 is not a finite "
     "number"},
    {"multiplierBeyondSinglePrecision",
     [](const CaseCopy& m) {
         // 1e307 is a finite double but beyond single precision, so the multiplier itself is
         // refused before anything is multiplied.
         m.replaceIn("model.dis", "INTERNAL 1.0 (FREE) 12", "INTERNAL 1e307 (FREE) 12");
     },
     "model.dis, line 5: '1e307' is beyond single precision, about 3.4E+38 (TOP)"},
    {"overflowingConstant",
     [](const CaseCopy& m) { m.replaceIn("model.rch", "CONSTANT 7.9275e-09", "CONSTANT 1e999"); },
     "model.rch, line 3: '1e999' is not a finite number (RECH of stress period 1)"},
    {"overflowingWellRate",
     [](const CaseCopy& m) { m.replaceIn("model.wel", "-0.0052083", "-1e999"); },
     "model.wel, line 3: '-1e999' is not a finite number (Q)"},
    {"nanWellRate", [](const CaseCopy& m) { m.replaceIn("model.wel", "-0.0052083", "nan"); },
     "model.wel, line 3: 'nan' is not a number (Q)"},
    {"overflowingHeadClosure",
     [](const CaseCopy& m) { m.replaceIn("model.pcg", "0.0001 0.001", "1e999 0.001"); },
     "model.pcg, line 2: '1e999' is not a finite number (HCLOSE)"},
    {"overflowingPeriodLength",
     [](const CaseCopy& m) { m.replaceIn("model.dis", "86400 1 1 Ss", "1e999 1 1 Ss"); },
     "model.dis, line 37: '1e999' is not a finite number (PERLEN)"},
    {"overflowingHnoflo",
     [](const CaseCopy& m) { m.replaceIn("model.ba6", "-9999\n", "-1e999\n"); },
     "model.ba6, line 18: '-1e999' is not a finite number (HNOFLO)"},
    {"overflowingHdry",
     [](const CaseCopy& m) { m.replaceIn("model.lpf", "-2.000000000000E+020", "-2D+999"); },
     "model.lpf, line 1: '-2D+999' is not a finite number (HDRY)"},
    // Grids and lists too large to hold, refused before anything is allocated.
    {"gridOfTenBillionCells",
     [](const CaseCopy& m) { m.replaceIn("model.dis", "1 15 20 1 1 2", "1 100000 100000 1 1 2"); },
     "model.dis, line 1: the grid of 1 layer x 100000 rows x 100000 columns has 10000000000 cells "
     "(it would need about 4000 GB of memory); the engine holds at most 2147483647 cells"},
    {"gridJustPastInt",
     [](const CaseCopy& m) { m.replaceIn("model.dis", "1 15 20 1 1 2", "2 32768 32768 1 1 2"); },
     "model.dis, line 1: the grid of 2 layers x 32768 rows x 32768 columns has 2147483648 cells "
     "(it would need about 859 GB of memory)"},
    {"gridLargerThanMemory",
     [](const CaseCopy& m) { m.replaceIn("model.dis", "1 15 20 1 1 2", "1 40000 40000 1 1 2"); },
     "model.dis, line 1: the grid of 1 layer x 40000 rows x 40000 columns has 1600000000 cells "
     "and would need about 640 GB of memory; this machine has "},
    {"twoBillionWells",
     [](const CaseCopy& m) {
         // At about 20 bytes a well the count would need 40 GB; the reader instead compares it
         // with the 5 well lines the file still holds and refuses it without allocating.
         m.replaceIn("model.wel", "2 0\n2 0\n", "2000000000 0\n2000000000 0\n");
     },
     "model.wel, line 2: ITMP of stress period 1 is 2000000000 wells (about 40 GB of memory), but "
     "the rest of the file holds at most 5 well lines"},
    // A directory where a package file should be.
    {"packageFileIsADirectory",
     [](const CaseCopy& m) {
         // The name is removed and then recreated as a directory, so it exists but cannot be
         // opened as a file.
         fs::remove(m.pre() / "model.rch");
         fs::create_directory(m.pre() / "model.rch");
     },
     "model.rch: cannot open the file: it is a directory"},
};

class HostileInputRun : public testing::TestWithParam<HostileInput> {};

TEST_P(HostileInputRun, IsAnInputErrorNamingFileLineAndValue) {
    // A fresh writable copy for each case, so one spoiled input never reaches another case.
    CaseCopy model("c01_confined_one_layer");
    GetParam().spoil(model);
    // A marker head file that must survive unchanged, which shows the input error stopped the run
    // before fort.45 was opened for writing.
    model.write(model.pre() / "fort.45", "earlier heads\n");
    // Runs the executable as its own process, so the exit status and both streams are checked as a
    // user would see them.
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    // This line on standard output tells an input error apart from other failures.
    EXPECT_NE(run.out.find("Stopped: input error"), std::string::npos) << run.out;
    EXPECT_EQ(model.read(model.pre() / "fort.45"), "earlier heads\n");
    // The list file goes to mf_post, apart from the inputs in mf_pre.
    EXPECT_NE(model.read(model.post() / "model.lst").find(GetParam().message), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileInputRun, testing::ValuesIn(hostileInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// A line of megabytes is quoted by its first 80 characters only, on standard error and in the
// list file alike.
TEST(HostileInputMessages, QuoteAtMostEightyCharactersOfALine) {
    CaseCopy model("c01_confined_one_layer");
    const std::string huge(4'000'000, 'x');
    model.replaceIn("model.dis", kTopLine, "INTERNAL 1.0 (FREE) 12\n" + huge + " ");
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    EXPECT_EQ(run.exitStatus, 1);
    // Exactly 80 x's followed by "..." must appear; a longer quote would not match at the closing
    // quote.
    EXPECT_NE(run.err.find("model.dis, line 6: '" + std::string(80, 'x') + "...' is not a number"),
              std::string::npos)
        << run.err.substr(0, 300);
    // These bounds on standard error and the list file show that the rest of the token is written
    // to neither.
    EXPECT_LT(run.err.size(), 400u);
    EXPECT_LT(model.read(model.post() / "model.lst").size(), 4000u);
}

// The engine's outputs go through the same writer as VELDRA's files: a list file that is a link
// to a device is written through it, and neither the link nor the device is replaced.
TEST(EngineOutput, ListFileLinkedToADeviceStaysALink) {
    CaseCopy model("c01_confined_one_layer");
    // The link is made in mf_post before the run, where the engine writes model.lst.
    fs::create_symlink("/dev/null", model.post() / "model.lst");
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(model.post() / "model.lst"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Only the link is in mf_post, so no temporary or renamed file was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(model.post()), {}), 1);
}

// Head formats whose fields cannot hold the values: asterisks fill each field, as Fortran
// writes them, and the run ends normally. A constant head of 5 is one the G form writes in its
// fixed form, which leaves no room at all in G3.1.
struct NarrowFormat {
    const char* name;
    const char* format;
    // The field width in the format, used to split each line of fort.45 into fields.
    std::size_t width;
};

// A value of 5 written as F1000.999 needs 2 characters plus 999 decimals, which is 1001; 0.500E+01
// needs 9 characters where E5.3 gives 5.
const NarrowFormat narrowFormats[] = {
    {"thousandDecimalsInAThousandCharacters", "(1F1000.999)", 1000},
    {"gFormNarrowerThanItsBlanks", "(10G3.1)", 3},
    {"eFormTooNarrow", "(10E5.3)", 5},
};

class NarrowHeadFormat : public testing::TestWithParam<NarrowFormat> {};

TEST_P(NarrowHeadFormat, FillsEveryFieldWithAsterisks) {
    CaseCopy model("c01_confined_one_layer");
    model.replaceIn("model.oc", "(10G11.4)", GetParam().format);
    // Sets the first starting head to 5.
    model.replaceIn("model.ba6", "-9999\nINTERNAL 1.0 (FREE) 12\n45 ",
                    "-9999\nINTERNAL 1.0 (FREE) 12\n5 ");
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string heads = model.read(model.pre() / "fort.45");
    std::istringstream lines(heads);
    // Fields are counted over every line of the head file; the total must be 300, one for each
    // cell of the 15-row, 20-column layer.
    std::size_t fields = 0;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(line.find_first_not_of('*'), std::string::npos) << line.substr(0, 100);
        ASSERT_EQ(line.size() % GetParam().width, 0u);
        fields += line.size() / GetParam().width;
    }
    EXPECT_EQ(fields, 15u * 20u);
}

INSTANTIATE_TEST_SUITE_P(Formats, NarrowHeadFormat, testing::ValuesIn(narrowFormats),
                         [](const auto& info) { return std::string(info.param.name); });

struct FormatRefusal {
    const char* format;
    const char* problem;
};

// parseRealFormat returns false and sets problem; the expected text must start the message, since
// find must return 0.
TEST(HeadFormatParsing, NamesTheNumberThatIsTooLarge) {
    const FormatRefusal refusals[] = {
        {"(99999999999G11.4)", "the repeat count 99999999999 is larger than 2147483647"},
        {"(10G2147483647.4)", "the field width 2147483647 is larger than 1000"},
        {"(10G99999999999999999999.4)", "the field width 99999999999999999999 is larger"},
        {"(1F20.2147483648)", "the number of digits 2147483648 is larger than 1000"},
    };
    for (const auto& refusal : refusals) {
        std::string problem;
        EXPECT_FALSE(veldra::engine::parseRealFormat(refusal.format, &problem)) << refusal.format;
        EXPECT_EQ(problem.find(refusal.problem), 0u) << problem;
    }
    std::string problem;
    // A width of 1000 with 999 digits is at the limit and is accepted, as in the narrow-format
    // case.
    EXPECT_TRUE(veldra::engine::parseRealFormat("(1F1000.999)", &problem));
    EXPECT_FALSE(veldra::engine::parseRealFormat("(10Q11.4)", &problem));
}

// Records the text written so far at every flush.
class FlushRecorder : public std::stringbuf {
public:
    // One snapshot of the whole buffer for each flush, so the output up to any line's end shows up
    // here only if a flush followed that line.
    std::vector<std::string> flushedTexts;

protected:
    // Called on each flush of the stream; returning 0 reports success.
    int sync() override {
        flushedTexts.push_back(str());
        return 0;
    }
};

TEST(Progress, EveryStepLineIsFlushedAsItIsWritten) {
    CaseCopy model("c03_transient_confined");
    FlushRecorder recorder;
    std::ostream out(&recorder);
    std::ostringstream err;
    veldra::engine::EngineOptions options;
    options.workingDirectory = model.pre();
    ASSERT_EQ(veldra::engine::runEngine({"model.nam"}, out, err, options), 0) << err.str();
    const std::string text = recorder.str();
    std::size_t steps = 0;
    for (auto at = text.find(" Solving:"); at != std::string::npos;
         at = text.find(" Solving:", at + 1)) {
        ++steps;
        // The output up to and including the newline ending this step line must equal one of the
        // flushed snapshots.
        const std::string upToLine = text.substr(0, text.find('\n', at) + 1);
        EXPECT_NE(std::find(recorder.flushedTexts.begin(), recorder.flushedTexts.end(), upToLine),
                  recorder.flushedTexts.end())
            << "not flushed after step line " << steps;
    }
    // The c03_transient_confined model runs 13 time steps in all.
    EXPECT_EQ(steps, 13u);
}

} // namespace
