/*
 * Checks how the name-file reader turns lines of type, unit and file name into entries, and which
 * errors it raises, each naming the file and line. Also checks how a name given without an
 * extension is completed. Every test writes its text into a TempDir, then reads it back through
 * readNameFile or nameFileName.
 */
#include "engine/input/input_error.h"
#include "engine/input/name_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using veldra::engine::InputError;
using veldra::engine::nameFileName;
using veldra::engine::readNameFile;

// The types these tests may use; the engine passes those it reads.
const std::set<std::string> types{"LIST", "BAS6", "DIS", "DATA"};

TEST(NameFile, ReadsTypesUnitsAndQuotedNamesSkippingComments) {
    TempDir dir;
    // The text holds a # comment, a lower-case type, a quoted name containing a space, a CRLF
    // ending, a blank line and words after the file name.
    const auto path = dir.write("model.nam", "# a comment\nlist 1 '../mf post/model.lst'\r\n"
                                             "\nBAS6 2 model.ba6 OLD\nDATA 45 heads.txt REPLACE\n");
    const auto nameFile = readNameFile(path, "model.nam", types);
    ASSERT_EQ(nameFile.entries.size(), 3u);
    // The file says list; the entry holds it upper-cased.
    EXPECT_EQ(nameFile.entries[0].type, "LIST");
    EXPECT_EQ(nameFile.entries[0].fileName, "../mf post/model.lst");
    // The word OLD after the name is not part of the name.
    EXPECT_EQ(nameFile.entries[1].fileName, "model.ba6");
    EXPECT_EQ(nameFile.fileForUnit(45), "heads.txt");
    // No entry uses unit 46, so the lookup comes back empty.
    EXPECT_FALSE(nameFile.fileForUnit(46));
    // Only the single DATA entry is counted.
    EXPECT_EQ(nameFile.dataFiles().size(), 1u);
}

struct BadNameFile {
    const char* name;
    const char* text;
    const char* message;
};

const BadNameFile badNameFiles[] = {
    {"unknownType", "LIST 1 a.lst\nSFR 3 a.sfr\n", "model.nam, line 2: unknown file type 'SFR'"},
    {"unitTwice", "LIST 1 a.lst\nDIS 1 a.dis\n", "model.nam, line 2: unit 1 is used twice"},
    {"missingFileName", "LIST 1\n", "model.nam, line 1: expected 'FTYPE UNIT FNAME'"},
    {"badUnit", "LIST x a.lst\n", "model.nam, line 1: 'x' is not a unit number"},
};

class NameFileErrors : public testing::TestWithParam<BadNameFile> {};

TEST_P(NameFileErrors, NameLineAndProblem) {
    TempDir dir;
    const auto path = dir.write("model.nam", GetParam().text);
    try {
        readNameFile(path, "model.nam", types);
        FAIL() << "no error";
    } catch (const InputError& error) {
        // The message only has to contain the expected text, so extra words around it still pass.
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, NameFileErrors, testing::ValuesIn(badNameFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NameFile, ArgumentWithoutExtensionGetsDotNam) {
    TempDir dir;
    dir.write("model.nam", "");
    dir.write("exact", "");
    // The bare name model resolves to model.nam, while exact, present as written, is kept
    // unchanged.
    EXPECT_EQ(nameFileName(dir.path(), "model"), "model.nam");
    EXPECT_EQ(nameFileName(dir.path(), "model.nam"), "model.nam");
    EXPECT_EQ(nameFileName(dir.path(), "exact"), "exact");
}

} // namespace
