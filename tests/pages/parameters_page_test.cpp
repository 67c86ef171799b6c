/*
 * Drives the parameters page of a main window through its page driver and checks both what the
 * page shows and what it stores in the frame's model state. The fixture marks the DIS file as
 * written for two layers of 2 x 3 cells, zeroes the four kind and constant tables, and points the
 * pre directory into a temporary directory. Inserts answer the page's parameter dialog with a
 * constant text, a distribution file path and a layer type. Most tests fill lists first, then
 * check the model tables, the layer type tokens, refusal messages or the LPF file that saving
 * writes.
 */
#include "dialogs/parameters.h"
#include "pages/list_entries.h"
#include "support/esri_grid.h"
#include "support/gui/dialog_answers.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using veldra::test::ExpectDialog;
using veldra::test::FrameHolder;
using veldra::test::messages;
using veldra::test::onlyMessage;
using veldra::test::ParametersPage;

namespace {

using Answer = veldra::test::ParameterAnswer;

// Answers the parameter dialog by closing it as its window would be closed, and hands back
// whatever return code the dialog then holds; the test using it expects that code to append
// nothing.
ExpectDialog<paramSetting> closeWithoutOk() {
    return ExpectDialog<paramSetting>([](paramSetting* dialog) {
        dialog->Close();
        return dialog->GetReturnCode();
    });
}

// A main window whose DIS file was written: two layers of 2 x 3 cells, transient.
class ParametersPageTest : public ::testing::Test {
protected:
    // cellCount is kept equal to rowCount times columnCount, 2 x 3 = 6, and the two layers set
    // here are what the full-list and save tests count on.
    void SetUp() override {
        ModelState& model = frame->model;
        model.disWritten = true;
        model.surfaceCount = 3;
        model.rowCount = 2;
        model.columnCount = 3;
        model.cellCount = 6;
        model.anyPeriodTransient = true;
        // Every kind and constant table gets three zeroed entries, so reading index 0 or 1 stays
        // in range and a kind of 0 shows that nothing was stored for that layer, which the cancel
        // test checks.
        for (auto* kinds : {&model.horConductKinds, &model.vertConductKinds,
                            &model.specStorageKinds, &model.specYieldKinds}) {
            kinds->assign(3, 0);
        }
        for (auto* constants : {&model.horConductConstants, &model.vertConductConstants,
                                &model.specStorageConstants, &model.specYieldConstants}) {
            constants->assign(3, 0.0);
        }
        // The LPF file goes to preDirectory under projectName, the path lpfPath builds; the
        // directory must exist before the save test can write there.
        model.preDirectory = (dir.path() / "mf_pre").string();
        model.projectName = "model1";
        std::filesystem::create_directories(model.preDirectory);
    }

    std::filesystem::path lpfPath() const { return dir.path() / "mf_pre" / "model1.lpf"; }
    std::size_t count(const char* column) const { return page.entries(column).size(); }

    // Declaration order is construction order: page is built from frame.get(), so frame must come
    // first, and dir is destroyed last, after the window that used its files.
    TempDir dir;
    FrameHolder frame;
    ParametersPage page{frame.get()};
};

using Names = ParametersPage::Names;

// Each control is looked up by name on the page itself. A null label marks the four list boxes,
// which must start empty; the later loops sample the bold 10-point captions and confirm that no
// averaging or vertical option starts selected.
TEST_F(ParametersPageTest, HasItsControlsWithTheirNamesAndLabels) {
    struct Expected {
        const char* name;
        const char* label;
    };
    const std::vector<Expected> controls = {
        {Names::horizontalConductivityCaption, "Horizontal hydraulic cond.:"},
        {Names::insertHorizontalConductivity, "Insert"},
        {Names::deleteHorizontalConductivity, "Delete"},
        {Names::horizontalConductivity, nullptr},
        {Names::verticalConductivityCaption, "Vertical hydraulic cond.:"},
        {Names::insertVerticalConductivity, "Insert"},
        {Names::deleteVerticalConductivity, "Delete"},
        {Names::verticalConductivity, nullptr},
        {Names::specificStorageCaption, "Specific storage:"},
        {Names::insertSpecificStorage, "Insert"},
        {Names::deleteSpecificStorage, "Delete"},
        {Names::specificStorage, nullptr},
        {Names::specificYieldCaption, "Specific yield:"},
        {Names::insertSpecificYield, "Insert"},
        {Names::deleteSpecificYield, "Delete"},
        {Names::specificYield, nullptr},
        {Names::averagingFrame, "Averaging method"},
        {Names::harmonicMean, "Harmonic mean"},
        {Names::logarithmicMean, "Logarithmic mean"},
        {Names::arithmeticAndLogMean, "Arithmetic + log"},
        {Names::verticalMeaningFrame, "Vertical hydraulic cond."},
        {Names::verticalValues, "Vertical values"},
        {Names::horizontalToVerticalRatio, "Ratio Horiz/Vert"},
        {Names::layerCount, " "},
        {Names::layerCountLabel, "Layers"},
        {Names::saveToModflow, "Save to MODFLOW"},
    };
    for (const auto& c : controls) {
        wxWindow* control = page.window(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->GetParent(), page.page()) << c.name;
        if (c.label) {
            EXPECT_EQ(control->GetLabel(), c.label) << c.name;
        } else {
            EXPECT_NE(dynamic_cast<wxListBox*>(control), nullptr) << c.name;
            EXPECT_TRUE(page.entries(c.name).empty()) << c.name;
        }
    }
    for (const char* text : {Names::horizontalConductivityCaption, Names::specificYieldCaption,
                             Names::layerCountLabel}) {
        EXPECT_EQ(page.window(text)->GetFont().GetPointSize(), 10);
        EXPECT_EQ(page.window(text)->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    }
    for (const char* radio :
         {Names::harmonicMean, Names::logarithmicMean, Names::arithmeticAndLogMean,
          Names::verticalValues, Names::horizontalToVerticalRatio}) {
        EXPECT_FALSE(page.optionChosen(radio)) << radio << " is selected at start";
    }
}

// The answer holds the constant text, a file path and a layer type, in that order. The entry keeps
// the typed text while the model gets the parsed number: 2.5e-4 needs EXPECT_DOUBLE_EQ because it
// has no exact binary value, while -300 is exact. Type 1 shows as Convertible and adds "10 ", type
// 0 shows as Confined and adds "00 ", giving "10 00 "; the layer count label then reads 2.
TEST_F(ParametersPageTest, ConstantInsertKeepsTheTextAndStoresItsValue) {
    page.insert(Names::horizontalConductivity, {"2.5e-4", "", "1"});
    page.insert(Names::horizontalConductivity, {"-3E2", "", "0"});
    EXPECT_EQ(page.entries(Names::horizontalConductivity),
              (std::vector<std::string>{"CONSTANT 2.5e-4", "CONSTANT -3E2"}));
    // The list shows each constant with its layer's type.
    EXPECT_EQ(page.shownEntries(Names::horizontalConductivity),
              (std::vector<wxString>{wxString::FromUTF8("constant 2.5e-4 \u00b7 Convertible"),
                                     wxString::FromUTF8("constant -3E2 \u00b7 Confined")}));
    EXPECT_EQ(frame->model.horConductKinds[0], 1);
    EXPECT_DOUBLE_EQ(frame->model.horConductConstants[0], 0.00025);
    EXPECT_EQ(frame->model.horConductKinds[1], 1);
    EXPECT_EQ(frame->model.horConductConstants[1], -300.0);
    EXPECT_EQ(frame->model.layerTypeTokens, "10 00 ");
    EXPECT_EQ(page.label(Names::layerCount), "2");
}

// A path with no constant becomes the entry itself and marks the layer with kind -1. The label is
// set to a blank first, so the last check shows a vertical insert leaves the layer count alone; no
// layer type tokens appear either.
TEST_F(ParametersPageTest, DistributionFileInsertStoresThePath) {
    const std::string grid = dir.write("vk.asc", esriGrid("1 2 3\n4 5 6\n"));
    page.window(Names::layerCount)->SetLabel(" ");
    page.insert(Names::verticalConductivity, {"", grid, ""});
    EXPECT_EQ(page.entries(Names::verticalConductivity), std::vector<std::string>{grid});
    EXPECT_EQ(frame->model.vertConductKinds[0], -1);
    EXPECT_EQ(frame->model.layerTypeTokens, "");
    EXPECT_EQ(page.label(Names::layerCount), " ");
}

// Each column fills its own list and tables, the specific-yield column included.
TEST_F(ParametersPageTest, EachColumnFillsItsOwnTables) {
    // Pointers tie each list to its own kind and constant tables, so one loop checks three
    // columns.
    struct Column {
        const char* list;
        std::vector<int>* kinds;
        std::vector<double>* constants;
    };
    const std::vector<Column> columns = {
        {Names::verticalConductivity, &frame->model.vertConductKinds,
         &frame->model.vertConductConstants},
        {Names::specificStorage, &frame->model.specStorageKinds,
         &frame->model.specStorageConstants},
        {Names::specificYield, &frame->model.specYieldKinds, &frame->model.specYieldConstants},
    };
    // std::to_string writes six decimals, so the entries read "CONSTANT 0.500000", "CONSTANT
    // 1.500000" and "CONSTANT 2.500000"; each column gets a different value, so a value stored in
    // the wrong table fails.
    double value = 0.5;
    for (const auto& column : columns) {
        page.insert(column.list, {std::to_string(value), "", ""});
        EXPECT_EQ(page.entries(column.list),
                  std::vector<std::string>{"CONSTANT " + std::to_string(value)});
        EXPECT_EQ((*column.kinds)[0], 1);
        EXPECT_DOUBLE_EQ((*column.constants)[0], value);
        value += 1.0;
    }
    // None of these three columns touches the layer type tokens or the horizontal list.
    EXPECT_EQ(frame->model.layerTypeTokens, "");
    EXPECT_EQ(count(Names::horizontalConductivity), 0u);
}

// wxTEST_DIALOG presses Insert and gives the dialog it opens to closeWithoutOk; list, tokens and
// first kind entry stay as the fixture left them.
TEST_F(ParametersPageTest, DialogClosedWithoutOkAppendsNothing) {
    wxTEST_DIALOG(page.press(Names::insertHorizontalConductivity), closeWithoutOk());
    EXPECT_EQ(count(Names::horizontalConductivity), 0u);
    EXPECT_EQ(frame->model.layerTypeTokens, "");
    EXPECT_EQ(frame->model.horConductKinds[0], 0);
}

// With disWritten cleared, every column's insert is refused, and the refusal text names the DIS
// file.
TEST_F(ParametersPageTest, InsertBeforeTheDisFileIsRefused) {
    frame->model.disWritten = false;
    for (const char* column : {Names::horizontalConductivity, Names::verticalConductivity,
                               Names::specificStorage, Names::specificYield}) {
        EXPECT_NE(page.refusedInsert(column).Find("DIS file"), wxNOT_FOUND) << column;
    }
    EXPECT_EQ(count(Names::horizontalConductivity), 0u);
    EXPECT_EQ(count(Names::specificYield), 0u);
}

// Two layers allow two entries per list, so the third insert is refused with a message naming the
// list and the count stays 2.
TEST_F(ParametersPageTest, InsertIntoAFullListIsRefused) {
    page.insert(Names::specificYield, {"0.1", "", ""});
    page.insert(Names::specificYield, {"0.2", "", ""});
    const wxString message = page.refusedInsert(Names::specificYield);
    EXPECT_NE(message.Find("Every layer already has an entry in the \"Specific yield\" list"),
              wxNOT_FOUND)
        << message;
    EXPECT_EQ(count(Names::specificYield), 2u);
}

// Deleting the horizontal list also clears the layer type tokens, while the vertical list keeps
// its entry. Inserting again rebuilds the tokens from scratch: "10 00 ", not "00 10 00 ". The loop
// then shows each other column's Delete empties only its own list.
TEST_F(ParametersPageTest, DeleteEmptiesItsListAndHorizontalDeleteTheLayerTypes) {
    page.insert(Names::horizontalConductivity, {"1", "", "0"});
    page.insert(Names::verticalConductivity, {"1", "", ""});
    page.deleteEntries(Names::horizontalConductivity);
    EXPECT_EQ(count(Names::horizontalConductivity), 0u);
    EXPECT_EQ(frame->model.layerTypeTokens, "");
    EXPECT_EQ(count(Names::verticalConductivity), 1u);

    page.insert(Names::horizontalConductivity, {"3", "", "1"});
    page.insert(Names::horizontalConductivity, {"4", "", "0"});
    EXPECT_EQ(frame->model.layerTypeTokens, "10 00 ");
    EXPECT_EQ(page.entries(Names::horizontalConductivity)[0], "CONSTANT 3");

    for (const char* column :
         {Names::verticalConductivity, Names::specificStorage, Names::specificYield}) {
        page.appendEntry(column, "entry");
        page.deleteEntries(column);
        EXPECT_EQ(count(column), 0u) << column;
    }
    EXPECT_EQ(count(Names::horizontalConductivity), 2u);
}

// Each case names a ModelState string member through a member pointer, together with the code that
// option writes. The order log, arithmetic, harmonic makes every choice replace a different
// earlier value, so each check sees a fresh write.
TEST_F(ParametersPageTest, RadioButtonsSetTheCodes) {
    struct Case {
        const char* option;
        std::string ModelState::*code;
        const char* value;
    };
    const std::vector<Case> cases = {
        {Names::logarithmicMean, &ModelState::layerAveraging, "1"},
        {Names::arithmeticAndLogMean, &ModelState::layerAveraging, "2"},
        {Names::harmonicMean, &ModelState::layerAveraging, "0"},
        {Names::horizontalToVerticalRatio, &ModelState::verticalKMode, "1"},
        {Names::verticalValues, &ModelState::verticalKMode, "0"},
    };
    for (const auto& c : cases) {
        page.chooseOption(c.option);
        EXPECT_EQ(frame->model.*c.code, c.value) << c.option;
    }
    // The two choices are independent groups.
    page.chooseOption(Names::logarithmicMean);
    page.chooseOption(Names::horizontalToVerticalRatio);
    EXPECT_TRUE(page.optionChosen(Names::logarithmicMean));
    EXPECT_TRUE(page.optionChosen(Names::horizontalToVerticalRatio));
    EXPECT_EQ(frame->model.layerAveraging, "1");
}

// LAYTYP "10 00 " comes from the two horizontal types, LAYAVG 0 from harmonic mean and LAYVKA 0
// from vertical values. Arrays then follow layer by layer. Layer 1 gets horizontal, vertical,
// storage and yield. Layer 2, inserted with type 0, gets no yield line. Constants become CONSTANT
// lines, with storage 2e-4 written as 0.0002, and grid files are copied inline after an INTERNAL
// header, each value followed by a blank.
TEST_F(ParametersPageTest, SaveWritesTheLpfFile) {
    const std::string ss =
        dir.write("ss.asc", esriGrid("0.0001 0.0001 0.0002\n0.0001 0.0002 0.0002\n"));
    const std::string hk = dir.write("hk.asc", esriGrid("5.5 5.5 6\n7.25 6 5.5\n"));
    page.insert(Names::horizontalConductivity, {"10", "", "1"});
    page.insert(Names::horizontalConductivity, {"", hk, "0"});
    page.insert(Names::verticalConductivity, {"1", "", ""});
    page.insert(Names::verticalConductivity, {"0.1", "", ""});
    page.insert(Names::specificStorage, {"", ss, ""});
    page.insert(Names::specificStorage, {"2e-4", "", ""});
    page.insert(Names::specificYield, {"0.15", "", ""});
    page.chooseOption(Names::harmonicMean);
    page.chooseOption(Names::verticalValues);

    EXPECT_EQ(page.saveToModflow(), messages({"Modflow file exported"}));
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText().StartsWith("Wrote model1.lpf in "));
    EXPECT_EQ(readFileText(lpfPath()), "0 -2.000000000000E+020 0 ; ILPFCB, HDRY, NPLPF\n"
                                       "10 00  ; LAYTYP(NLAY)\n"
                                       "0 0  ; LAYAVG(NLAY)\n"
                                       "1.0 1.0   ; CHANI(NLAY)\n"
                                       "0 0  ; LAYVKA(NLAY)\n"
                                       "0 0  ; LAYWET(NLAY)\n"
                                       "CONSTANT 10\n"
                                       "CONSTANT 1\n"
                                       "INTERNAL 1.0 (FREE)\n"
                                       "0.0001 0.0001 0.0002 \n"
                                       "0.0001 0.0002 0.0002 \n"
                                       "CONSTANT 0.15\n"
                                       "INTERNAL 1.0 (FREE) 12\n"
                                       "5.5 5.5 6 \n"
                                       "7.25 6 5.5 \n"
                                       "CONSTANT 0.1\n"
                                       "CONSTANT 0.0002\n");
}

// A horizontal entry for layer 1 only and no averaging choice make two problems, both reported in
// one message, and no LPF file is written.
TEST_F(ParametersPageTest, SaveWithProblemsReportsThemAndWritesNothing) {
    page.insert(Names::horizontalConductivity, {"10", "", "0"});
    const wxString message = onlyMessage(page.saveToModflow());
    EXPECT_NE(message.Find("No averaging method"), wxNOT_FOUND) << message;
    EXPECT_NE(message.Find("Layer 2 has no entry in the \"Horizontal hydraulic cond.\" list"),
              wxNOT_FOUND)
        << message;
    EXPECT_FALSE(std::filesystem::exists(lpfPath()));
}

} // namespace
