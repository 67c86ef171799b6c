// The demo model of the GIS example, entered page by page through the real handlers as its
// recipe says, written, run with veldra-flow and transferred back to grids; every file is
// compared with what VELDRA must produce from it.

#include "support/gui/demo_recipe.h"
#include "support/gui/dialog_answers.h"
#include "support/gui/engine_on_path.h"
#include "support/gui/gui_test_support.h"
#include "support/result_grid_check.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace veldra::test;

const fs::path kDemoInputs = fs::path(VELDRA_EXAMPLES_DIR) / "demo";
const fs::path kDemoExpected = fs::path(VELDRA_TEST_DATA_DIR) / "demo" / "expected";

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

        // Heads agree with the reference run to one unit of their fourth significant digit.
        expectMatchesReferenceGrid(written, kDemoExpected / "exchange" / grids[g], 1);
    }
}

} // namespace
