// The demo model of the GIS example, entered page by page through the real handlers as its
// recipe says, written, run with veldra-flow and transferred back to grids; every file is
// compared with what VELDRA must produce from it.

#include "support/gui/demo_recipe.h"
#include "support/gui/dialog_answers.h"
#include "support/gui/gui_test_support.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace veldra::test;

const fs::path kDemoInputs = fs::path(VELDRA_EXAMPLES_DIR) / "demo";
const fs::path kDemoExpected = fs::path(VELDRA_TEST_DATA_DIR) / "demo" / "expected";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Head values agree when they differ by at most one unit of the fourth significant digit.
bool sameHead(double actual, double expected) {
    if (actual == expected) {
        return true;
    }
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 3);
    return std::fabs(actual - expected) <= unit * (1 + 1e-9);
}

class DemoEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(kDemoInputs, work.path() / "inputs", fs::copy_options::recursive);
        project = work.path() / "demo";
    }

    void newProject() {
        frame->newProjectChooser = [this](const wxString&) {
            return std::optional<std::string>(project.string());
        };
        chooseMenu(frame.get(), gui2Frm::ID_MNU_NEWPROJECT_1119);
    }

    void runModel() {
        TempDir engineDirectory;
        EngineOnPath engine(engineDirectory.path());
        // A normal termination shows nothing: any message box fails the test.
        click(frame->WxButtonSaveRunModflow);
    }

    // The transfer asks twice per grid: "Write", then the grid's file name.
    std::vector<wxString> transfer() {
        std::vector<wxString> texts(8);
        wxTEST_DIALOG(click(frame->WxButtonTransferToGIS), ExpectMessageBox(&texts[0]),
                      ExpectMessageBox(&texts[1]), ExpectMessageBox(&texts[2]),
                      ExpectMessageBox(&texts[3]), ExpectMessageBox(&texts[4]),
                      ExpectMessageBox(&texts[5]), ExpectMessageBox(&texts[6]),
                      ExpectMessageBox(&texts[7]));
        return texts;
    }

    // With VELDRA_SCREENSHOT_DIR set, shows the filled window and saves a picture of each
    // working page there, for looking at the layout by eye.
    void saveScreenshotsIfAsked() {
        const char* directory = std::getenv("VELDRA_SCREENSHOT_DIR");
        if (directory == nullptr) {
            return;
        }
        frame->Show();
        for (std::size_t page = 0; page < 6; ++page) {
            frame->WxNotebook1->SetSelection(page);
            frame->Refresh();
            for (int i = 0; i < 20; ++i) {
                frame->Update();
                wxTheApp->Yield(true);
                wxMilliSleep(20);
            }
            // The X server's own picture of the screen (xwd and ImageMagick's convert).
            const fs::path file =
                fs::path(directory) / ("page" + std::to_string(page + 1) + ".png");
            const std::string command =
                "xwd -root -silent | /usr/bin/convert xwd:- '" + file.string() + "'";
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
        }
    }

    TempDir work;
    fs::path project;
    FrameHolder frame;
};

TEST_F(DemoEndToEnd, RecipeGivesTheExpectedModelFilesAndResultGrids) {
    newProject();
    enterDemoRecipe(frame.get(), work.path() / "inputs");
    runModel();
    const std::vector<wxString> texts = transfer();
    saveScreenshotsIfAsked();

    for (const auto& expected : fs::directory_iterator(kDemoExpected / "mf_pre")) {
        const fs::path written = project / "mf_pre" / expected.path().filename();
        EXPECT_EQ(readFileText(written), readFileText(expected.path()))
            << written << " differs from " << expected.path();
    }

    const char* grids[] = {"mfP0L0.asc", "mfP0L1.asc", "mfP1L0.asc", "mfP1L1.asc"};
    for (int g = 0; g < 4; ++g) {
        const fs::path written = project / "exchange" / grids[g];
        EXPECT_EQ(texts[2 * g], "Write");
        EXPECT_EQ(texts[2 * g + 1], wxString::FromUTF8(written.string()));

        const auto actual = linesOf(readFileText(written));
        const auto expected = linesOf(readFileText(kDemoExpected / "exchange" / grids[g]));
        ASSERT_EQ(actual.size(), expected.size()) << written;
        for (std::size_t line = 0; line < expected.size(); ++line) {
            if (line < 6) {
                EXPECT_EQ(actual[line], expected[line]) << written << " header line " << line + 1;
                continue;
            }
            // Heads are fixed fields of eleven characters.
            ASSERT_EQ(actual[line].size(), expected[line].size()) << written << ":" << line + 1;
            for (std::size_t field = 0; field + 11 <= expected[line].size(); field += 11) {
                const double a = std::stod(actual[line].substr(field, 11));
                const double e = std::stod(expected[line].substr(field, 11));
                EXPECT_TRUE(sameHead(a, e)) << written << ":" << line + 1 << " field "
                                            << field / 11 + 1 << ": " << a << " vs " << e;
            }
        }
    }
}

} // namespace
