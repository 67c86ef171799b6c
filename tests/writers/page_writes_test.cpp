// What a page write reports: every problem at once, the files it wrote, and nothing on disk
// when it refuses.
#include "writers/page_writes.h"

#include "support/model_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(PageWriteTexts, NameTheFilesAsTheMessagesDo) {
    ModelState named;
    named.projectName = "demo";
    // A default state has no project name, which switches the label to generic wording with the
    // package names in upper case.
    const ModelState unnamed;
    struct Case {
        const ModelState* state;
        std::initializer_list<std::string_view> extensions;
        const char* expected;
    };
    // With a name, each file is the name plus its extension and two files are joined by and.
    // Without a name, the extensions are upper-cased into The X file or The X and Y files.
    const Case cases[] = {
        {&named, {"dis"}, "demo.dis"},
        {&named, {"rch", "wel"}, "demo.rch and demo.wel"},
        {&unnamed, {"dis"}, "The DIS file"},
        {&unnamed, {"pcg", "nam"}, "The PCG and NAM files"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(veldra::packageFilesLabel(*c.state, c.extensions), c.expected);
    }

    // wroteText keeps only the file names and drops any directory. It joins three or more names
    // with commas and a final and that has no comma before it.
    EXPECT_EQ(veldra::wroteText({"/p/mf_pre/demo.dis"}), "Wrote demo.dis");
    EXPECT_EQ(veldra::wroteText({"/p/demo.rch", "/p/demo.wel"}), "Wrote demo.rch and demo.wel");
    EXPECT_EQ(veldra::wroteText({"a.pcg", "b.nam", "c.oc"}), "Wrote a.pcg, b.nam and c.oc");

    veldra::PageWrite refused;
    refused.subject = "demo.rch and demo.wel";
    // severalFiles picks were over was; each problem then follows on its own line behind a bullet.
    refused.severalFiles = true;
    refused.problems = {"first problem", "second problem"};
    EXPECT_EQ(
        veldra::notWrittenText(refused),
        "demo.rch and demo.wel were not written:\n\u2022 first problem\n\u2022 second problem");
    refused.severalFiles = false;
    refused.subject = "demo.oc";
    refused.problems = {"only problem"};
    EXPECT_EQ(veldra::notWrittenText(refused), "demo.oc was not written:\n\u2022 only problem");
}

// Recharge and wells with no project, no recharge entries and a well list that does not exist:
// one refusal lists all three problems, and neither file is written.
TEST(PageWrites, RefusalListsEveryProblemAndWritesNothing) {
    TempDir project;
    ModelState state = writtenModel({.periods = 1});
    veldra::ProjectData page;
    page.wellLists = {(project.path() / "missing-wells.txt").string()};
    page.rechargeUnit = 0;
    page.dischargeUnit = 0;

    const veldra::PageWrite write = veldra::writeRechargeWellsPage(page, state);
    ASSERT_FALSE(write.ok());
    ASSERT_GE(write.problems.size(), 3u) << veldra::notWrittenText(write);
    EXPECT_NE(write.problems[0].find("No project yet"), std::string::npos) << write.problems[0];
    const std::string text = veldra::notWrittenText(write);
    // rfind starting at position 0 can match only at the very start, so this checks that the text
    // begins with the unnamed label.
    EXPECT_EQ(text.rfind("The RCH and WEL files were not written:\n", 0), 0u) << text;
    EXPECT_NE(text.find("missing-wells.txt"), std::string::npos) << text;
    EXPECT_TRUE(write.written.empty());
    EXPECT_TRUE(write.confirmation.empty());
    // The temporary project folder is still empty, so neither file reached the disk.
    EXPECT_TRUE(fs::is_empty(project.path()));
}

// A write that succeeds names every file it wrote and gives the page's confirmation.
TEST(PageWrites, SuccessNamesTheFilesWritten) {
    TempDir project;
    ModelState state = writtenModel({.periods = 1});
    state.projectName = "model1";
    // The files go into preDirectory, here the temporary folder itself, and are named after
    // projectName.
    state.preDirectory = project.path().string();
    state.rechargeKinds = {1};
    state.rechargeConstants = {0.5};
    const fs::path wells = project.path() / "wells.txt";
    writeFileText(wells, "50 150 1 -10\n");
    veldra::ProjectData page;
    page.recharge = {"CONSTANT 0.5"};
    page.wellLists = {wells.string()};
    page.rechargeUnit = 0;
    page.dischargeUnit = 0;

    const veldra::PageWrite write = veldra::writeRechargeWellsPage(page, state);
    ASSERT_TRUE(write.ok()) << veldra::notWrittenText(write);
    // The recharge file comes before the well file in the written list, and the joined text keeps
    // that order.
    EXPECT_EQ(write.written, (std::vector<fs::path>{project.path() / "model1.rch",
                                                    project.path() / "model1.wel"}));
    EXPECT_EQ(write.confirmation, "All files exported");
    EXPECT_EQ(veldra::wroteText(write.written), "Wrote model1.rch and model1.wel");
    for (const fs::path& file : write.written) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
}

} // namespace
