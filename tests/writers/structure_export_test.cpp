/*
 * Checks the structure text that lists surface grid paths and the path it is saved under. The text
 * begins with the count of paths followed by "EG", gives each path on its own line, and ends with
 * a fixed block of eleven lines; the save path always gains ".prj".
 */
#include "writers/structure_export.h"

#include <gtest/gtest.h>

namespace {

// Eleven fixed lines close every structure text, whatever the surfaces.
const std::string kFixedBlock = "70\n30\n10000\n5000\n500\nC:\\\n8000\n2000\n2000\n2000\n500\n";

TEST(StructureExportTest, ListsSurfacesThenFixedBlock) {
    // Paths are copied as given, spaces included, without quoting.
    EXPECT_EQ(veldra::buildStructureText({"/gis/top.asc", "/gis/my data/bot1.asc"}),
              "2 EG\n/gis/top.asc\n/gis/my data/bot1.asc\n" + kFixedBlock);
}

TEST(StructureExportTest, EmptyListGivesTwelveLines) {
    EXPECT_EQ(veldra::buildStructureText({}), "0 EG\n" + kFixedBlock);
}

// The extension is added even when the name already ends in ".prj", and a dot in a directory name
// is not taken for an extension.
TEST(StructureExportTest, AppendsExtensionWithoutReplacingOne) {
    const struct {
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"/models/demo", "/models/demo.prj"},
        {"/models/demo.txt", "/models/demo.txt.prj"},
        {"/models/demo.prj", "/models/demo.prj.prj"},
        {"/models/v1.2/demo", "/models/v1.2/demo.prj"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(veldra::structureFilePath(testCase.chosen).string(), testCase.expected)
            << testCase.chosen;
    }
}

} // namespace
