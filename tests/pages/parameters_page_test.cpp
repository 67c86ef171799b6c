#include "dialogs/parameters.h"
#include "pages/list_entries.h"
#include "support/esri_grid.h"
#include "support/gui/dialog_answers.h"
#include "support/gui/gui_test_support.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using veldra::test::click;
using veldra::test::ExpectDialog;
using veldra::test::ExpectMessageBox;
using veldra::test::FrameHolder;
using veldra::test::select;
using veldra::test::toggle;

namespace {

using Answer = veldra::test::ParameterAnswer;

ExpectDialog<paramSetting> closeWithoutOk() {
    return ExpectDialog<paramSetting>([](paramSetting* dialog) {
        dialog->Close();
        return dialog->GetReturnCode();
    });
}

// A main window whose DIS file was written: two layers of 2 x 3 cells, transient.
class ParametersPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModelState& model = frame->model;
        model.disWritten = true;
        model.surfaceCount = 3;
        model.rowCount = 2;
        model.columnCount = 3;
        model.cellCount = 6;
        model.anyPeriodTransient = true;
        for (auto* kinds : {&model.horConductKinds, &model.vertConductKinds,
                            &model.specStorageKinds, &model.specYieldKinds}) {
            kinds->assign(3, 0);
        }
        for (auto* constants : {&model.horConductConstants, &model.vertConductConstants,
                                &model.specStorageConstants, &model.specYieldConstants}) {
            constants->assign(3, 0.0);
        }
        model.preDirectory = (dir.path() / "mf_pre").string();
        model.projectName = "model1";
        std::filesystem::create_directories(model.preDirectory);
    }

    void insert(wxButton* button, const Answer& answer) {
        wxTEST_DIALOG(click(button), veldra::test::answerParameter(answer));
    }
    wxString refusedInsert(wxButton* button) {
        wxString message;
        wxTEST_DIALOG(click(button), ExpectMessageBox(&message));
        return message;
    }
    std::filesystem::path lpfPath() const { return dir.path() / "mf_pre" / "model1.lpf"; }

    TempDir dir;
    FrameHolder frame;
};

TEST_F(ParametersPageTest, HasItsControlsWithTheirIdsAndLabels) {
    struct Expected {
        wxWindow* control;
        int id;
        const char* label;
    };
    const std::vector<Expected> controls = {
        {frame->WxStaticTextHorConduct, 1073, "Horizontal hydraulic cond.:"},
        {frame->WxButtonInsertHorConduct, 1072, "Insert"},
        {frame->WxButtonDelHorConduct, 1081, "Delete"},
        {frame->WxListBoxHorConduct, 1071, nullptr},
        {frame->WxStaticTextVertConduct, 1074, "Vertical hydraulic cond.:"},
        {frame->WxButtonInsertVertConduct, 1078, "Insert"},
        {frame->WxButtonDelVertConduct, 1082, "Delete"},
        {frame->WxListBoxVertConduct, 1076, nullptr},
        {frame->WxStaticTextSpecificStorage, 1075, "Specific storage:"},
        {frame->WxButtonInsertSpecStorage, 1079, "Insert"},
        {frame->WxButtonDelSpecStorage, 1083, "Delete"},
        {frame->WxListBoxSpecStorage, 1077, nullptr},
        {frame->WxStaticTextSpecificYield, 1153, "Specific yield:"},
        {frame->WxButtonInsertSpecYield, 1151, "Insert"},
        {frame->WxButtonDelSpecYield, 1152, "Delete"},
        {frame->WxListBoxSpecYield, 1150, nullptr},
        {frame->WxRadioBoxAverKValues, 1090, "Averaging method"},
        {frame->WxRadioButtonHarmonicMean, 1091, "Harmonic mean"},
        {frame->WxRadioButtonAverLog, 1092, "Logarithmic mean"},
        {frame->WxRadioButtonAverArithLog, 1093, "Arithmetic + log"},
        {frame->WxRadioBox1, 1095, "Vertical hydraulic cond."},
        {frame->WxRadioButtonVertValues, 1097, "Vertical values"},
        {frame->WxRadioButtonRatioHV, 1096, "Ratio Horiz/Vert"},
        {frame->WxStaticTextParamInfoNumLayers, 1098, " "},
        {frame->WxStaticTextParamInfoNumLayers2, 1099, "Layers"},
        {frame->WxButtonSaveParametersModflow, 1080, "Save to MODFLOW"},
    };
    for (const auto& c : controls) {
        ASSERT_NE(c.control, nullptr) << c.id;
        EXPECT_EQ(c.control->GetId(), c.id);
        EXPECT_EQ(c.control->GetParent(), frame->WxNoteBookPageParameters) << c.id;
        if (c.label) {
            EXPECT_EQ(c.control->GetLabel(), c.label) << c.id;
        } else {
            EXPECT_NE(dynamic_cast<wxListBox*>(c.control), nullptr) << c.id;
            EXPECT_TRUE(static_cast<wxListBox*>(c.control)->IsEmpty()) << c.id;
        }
    }
    for (wxWindow* text : {static_cast<wxWindow*>(frame->WxStaticTextHorConduct),
                           static_cast<wxWindow*>(frame->WxStaticTextSpecificYield),
                           static_cast<wxWindow*>(frame->WxStaticTextParamInfoNumLayers2)}) {
        EXPECT_EQ(text->GetFont().GetPointSize(), 10);
        EXPECT_EQ(text->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    }
    for (auto* radio : {frame->WxRadioButtonHarmonicMean, frame->WxRadioButtonAverLog,
                        frame->WxRadioButtonAverArithLog, frame->WxRadioButtonVertValues,
                        frame->WxRadioButtonRatioHV}) {
        EXPECT_FALSE(radio->GetValue()) << radio->GetLabel() << " is selected at start";
    }
}

TEST_F(ParametersPageTest, ConstantInsertKeepsTheTextAndStoresItsValue) {
    insert(frame->WxButtonInsertHorConduct, {"2.5e-4", "", "1"});
    insert(frame->WxButtonInsertHorConduct, {"-3E2", "", "0"});
    ASSERT_EQ(frame->WxListBoxHorConduct->GetCount(), 2u);
    EXPECT_EQ(entriesOf(frame->WxListBoxHorConduct)[0], "CONSTANT 2.5e-4");
    EXPECT_EQ(entriesOf(frame->WxListBoxHorConduct)[1], "CONSTANT -3E2");
    // The list shows each constant with its layer's type.
    EXPECT_EQ(frame->WxListBoxHorConduct->GetString(0),
              wxString::FromUTF8("constant 2.5e-4 \u00b7 Convertible"));
    EXPECT_EQ(frame->WxListBoxHorConduct->GetString(1),
              wxString::FromUTF8("constant -3E2 \u00b7 Confined"));
    EXPECT_EQ(frame->model.horConductKinds[0], 1);
    EXPECT_DOUBLE_EQ(frame->model.horConductConstants[0], 0.00025);
    EXPECT_EQ(frame->model.horConductKinds[1], 1);
    EXPECT_EQ(frame->model.horConductConstants[1], -300.0);
    EXPECT_EQ(frame->model.layerTypeTokens, "10 00 ");
    EXPECT_EQ(frame->WxStaticTextParamInfoNumLayers->GetLabel(), "2");
}

TEST_F(ParametersPageTest, DistributionFileInsertStoresThePath) {
    const std::string grid = dir.write("vk.asc", esriGrid("1 2 3\n4 5 6\n"));
    frame->WxStaticTextParamInfoNumLayers->SetLabel(" ");
    insert(frame->WxButtonInsertVertConduct, {"", grid, ""});
    ASSERT_EQ(frame->WxListBoxVertConduct->GetCount(), 1u);
    EXPECT_EQ(entriesOf(frame->WxListBoxVertConduct)[0], grid);
    EXPECT_EQ(frame->model.vertConductKinds[0], -1);
    EXPECT_EQ(frame->model.layerTypeTokens, "");
    EXPECT_EQ(frame->WxStaticTextParamInfoNumLayers->GetLabel(), " ");
}

// Each column fills its own list and tables, the specific-yield column included.
TEST_F(ParametersPageTest, EachColumnFillsItsOwnTables) {
    struct Column {
        wxButton* insert;
        wxListBox* list;
        std::vector<int>* kinds;
        std::vector<double>* constants;
    };
    const std::vector<Column> columns = {
        {frame->WxButtonInsertVertConduct, frame->WxListBoxVertConduct,
         &frame->model.vertConductKinds, &frame->model.vertConductConstants},
        {frame->WxButtonInsertSpecStorage, frame->WxListBoxSpecStorage,
         &frame->model.specStorageKinds, &frame->model.specStorageConstants},
        {frame->WxButtonInsertSpecYield, frame->WxListBoxSpecYield, &frame->model.specYieldKinds,
         &frame->model.specYieldConstants},
    };
    double value = 0.5;
    for (const auto& column : columns) {
        insert(column.insert, {std::to_string(value), "", ""});
        ASSERT_EQ(column.list->GetCount(), 1u);
        EXPECT_EQ(entriesOf(column.list)[0], "CONSTANT " + std::to_string(value));
        EXPECT_EQ((*column.kinds)[0], 1);
        EXPECT_DOUBLE_EQ((*column.constants)[0], value);
        value += 1.0;
    }
    EXPECT_EQ(frame->model.layerTypeTokens, "");
    EXPECT_TRUE(frame->WxListBoxHorConduct->IsEmpty());
}

TEST_F(ParametersPageTest, DialogClosedWithoutOkAppendsNothing) {
    wxTEST_DIALOG(click(frame->WxButtonInsertHorConduct), closeWithoutOk());
    EXPECT_TRUE(frame->WxListBoxHorConduct->IsEmpty());
    EXPECT_EQ(frame->model.layerTypeTokens, "");
    EXPECT_EQ(frame->model.horConductKinds[0], 0);
}

TEST_F(ParametersPageTest, InsertBeforeTheDisFileIsRefused) {
    frame->model.disWritten = false;
    for (wxButton* button : {frame->WxButtonInsertHorConduct, frame->WxButtonInsertVertConduct,
                             frame->WxButtonInsertSpecStorage, frame->WxButtonInsertSpecYield}) {
        EXPECT_NE(refusedInsert(button).Find("DIS file"), wxNOT_FOUND);
    }
    EXPECT_TRUE(frame->WxListBoxHorConduct->IsEmpty());
    EXPECT_TRUE(frame->WxListBoxSpecYield->IsEmpty());
}

TEST_F(ParametersPageTest, InsertIntoAFullListIsRefused) {
    insert(frame->WxButtonInsertSpecYield, {"0.1", "", ""});
    insert(frame->WxButtonInsertSpecYield, {"0.2", "", ""});
    const wxString message = refusedInsert(frame->WxButtonInsertSpecYield);
    EXPECT_NE(message.Find("Every layer already has an entry in the \"Specific yield\" list"),
              wxNOT_FOUND)
        << message;
    EXPECT_EQ(frame->WxListBoxSpecYield->GetCount(), 2u);
}

TEST_F(ParametersPageTest, DeleteEmptiesItsListAndHorizontalDeleteTheLayerTypes) {
    insert(frame->WxButtonInsertHorConduct, {"1", "", "0"});
    insert(frame->WxButtonInsertVertConduct, {"1", "", ""});
    click(frame->WxButtonDelHorConduct);
    EXPECT_TRUE(frame->WxListBoxHorConduct->IsEmpty());
    EXPECT_EQ(frame->model.layerTypeTokens, "");
    EXPECT_EQ(frame->WxListBoxVertConduct->GetCount(), 1u);

    insert(frame->WxButtonInsertHorConduct, {"3", "", "1"});
    insert(frame->WxButtonInsertHorConduct, {"4", "", "0"});
    EXPECT_EQ(frame->model.layerTypeTokens, "10 00 ");
    EXPECT_EQ(entriesOf(frame->WxListBoxHorConduct)[0], "CONSTANT 3");

    for (auto [button, list] :
         {std::pair{frame->WxButtonDelVertConduct, frame->WxListBoxVertConduct},
          std::pair{frame->WxButtonDelSpecStorage, frame->WxListBoxSpecStorage},
          std::pair{frame->WxButtonDelSpecYield, frame->WxListBoxSpecYield}}) {
        list->Append("entry");
        click(button);
        EXPECT_TRUE(list->IsEmpty());
    }
    EXPECT_EQ(frame->WxListBoxHorConduct->GetCount(), 2u);
}

TEST_F(ParametersPageTest, RadioButtonsSetTheCodes) {
    struct Case {
        wxRadioButton* button;
        std::string ModelState::*code;
        const char* value;
    };
    const std::vector<Case> cases = {
        {frame->WxRadioButtonAverLog, &ModelState::layerAveraging, "1"},
        {frame->WxRadioButtonAverArithLog, &ModelState::layerAveraging, "2"},
        {frame->WxRadioButtonHarmonicMean, &ModelState::layerAveraging, "0"},
        {frame->WxRadioButtonRatioHV, &ModelState::verticalKMode, "1"},
        {frame->WxRadioButtonVertValues, &ModelState::verticalKMode, "0"},
    };
    for (const auto& c : cases) {
        select(c.button);
        EXPECT_EQ(frame->model.*c.code, c.value) << c.button->GetLabel();
    }
    // The two choices are independent groups.
    select(frame->WxRadioButtonAverLog);
    select(frame->WxRadioButtonRatioHV);
    EXPECT_TRUE(frame->WxRadioButtonAverLog->GetValue());
    EXPECT_TRUE(frame->WxRadioButtonRatioHV->GetValue());
    EXPECT_EQ(frame->model.layerAveraging, "1");
}

TEST_F(ParametersPageTest, SaveWritesTheLpfFile) {
    const std::string ss =
        dir.write("ss.asc", esriGrid("0.0001 0.0001 0.0002\n0.0001 0.0002 0.0002\n"));
    const std::string hk = dir.write("hk.asc", esriGrid("5.5 5.5 6\n7.25 6 5.5\n"));
    insert(frame->WxButtonInsertHorConduct, {"10", "", "1"});
    insert(frame->WxButtonInsertHorConduct, {"", hk, "0"});
    insert(frame->WxButtonInsertVertConduct, {"1", "", ""});
    insert(frame->WxButtonInsertVertConduct, {"0.1", "", ""});
    insert(frame->WxButtonInsertSpecStorage, {"", ss, ""});
    insert(frame->WxButtonInsertSpecStorage, {"2e-4", "", ""});
    insert(frame->WxButtonInsertSpecYield, {"0.15", "", ""});
    select(frame->WxRadioButtonHarmonicMean);
    select(frame->WxRadioButtonVertValues);

    wxString message;
    wxTEST_DIALOG(click(frame->WxButtonSaveParametersModflow), ExpectMessageBox(&message));
    EXPECT_EQ(message, "Modflow file exported");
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

TEST_F(ParametersPageTest, SaveWithProblemsReportsThemAndWritesNothing) {
    insert(frame->WxButtonInsertHorConduct, {"10", "", "0"});
    wxString message;
    wxTEST_DIALOG(click(frame->WxButtonSaveParametersModflow), ExpectMessageBox(&message));
    EXPECT_NE(message.Find("No averaging method"), wxNOT_FOUND) << message;
    EXPECT_NE(message.Find("Layer 2 has no entry in the \"Horizontal hydraulic cond.\" list"),
              wxNOT_FOUND)
        << message;
    EXPECT_FALSE(std::filesystem::exists(lpfPath()));
}

} // namespace
