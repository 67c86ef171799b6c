#include "pages/list_entries.h"
#include "support/gui/gui_test_support.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <wx/choicdlg.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using veldra::test::click;
using veldra::test::ExpectDialog;
using veldra::test::ExpectMessageBox;
using veldra::test::ExpectMultiChoice;
using veldra::test::FrameHolder;
using veldra::test::toggle;

namespace {

std::vector<std::string> entries(const wxListBox* list) {
    return entriesOf(list);
}

// What a multiple-choice dialog showed: its caption, its message and its items.
struct ChoiceShown {
    wxString caption;
    wxString message;
    wxArrayString items;
};

// Answers a multiple-choice dialog with OK after choosing `selections`, noting what it showed.
ExpectDialog<wxMultiChoiceDialog> chooseAndNote(wxArrayInt selections, ChoiceShown* shown) {
    return ExpectDialog<wxMultiChoiceDialog>([selections, shown](wxMultiChoiceDialog* dialog) {
        shown->caption = dialog->GetTitle();
        for (wxWindow* child : dialog->GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child)) {
                shown->message += text->GetLabel();
            }
            if (auto* list = dynamic_cast<wxItemContainerImmutable*>(child)) {
                shown->items = list->GetStrings();
            }
        }
        dialog->SetSelections(selections);
        dialog->TransferDataFromWindow();
        return wxID_OK;
    });
}

wxArrayInt positions(std::initializer_list<int> values) {
    wxArrayInt result;
    for (const int value : values) {
        result.Add(value);
    }
    return result;
}

// A main window whose DIS file has three periods of 1, 10 and 5 time steps and three layers,
// in a project in a temporary directory.
class OutputControlPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& model = frame->model;
        model.disWritten = true;
        model.surfaceCount = 4;
        model.stressPeriodCount = 3;
        model.timeStepCounts = {1, 10, 5};
        model.preDirectory = project.path().string();
        model.projectName = "model1";
    }

    std::filesystem::path ocFile() const { return project.path() / "model1.oc"; }

    // Clicks "Save to MODFLOW" and gives the message shown.
    wxString save() {
        wxString message;
        wxTEST_DIALOG(click(frame->WxButtonSaveOutputControl), ExpectMessageBox(&message));
        return message;
    }

    TempDir project;
    FrameHolder frame;
};

TEST_F(OutputControlPageTest, PageHoldsItsControls) {
    struct Control {
        wxWindow* window;
        int id;
        const char* name;
        const char* label;
    };
    const Control controls[] = {
        {frame->WxStaticTextSaveResPeriods, 1131, "savedPeriodsCaption", "Save stress periods:"},
        {frame->WxListBoxSaveResStressPeriods, 1132, "savedPeriods", ""},
        {frame->WxCheckBoxSaveResAllStressPeriods, 1133, "saveAllPeriods",
         "Save all stress periods"},
        {frame->WxStaticTextSaveResLayers, 1134, "savedLayersCaption", "Save results for layers:"},
        {frame->WxListBoxSaveResLayers, 1135, "savedLayers", ""},
        {frame->WxCheckBoxSaveResAllLayers, 1136, "saveAllLayers", "Save results for all layers"},
        {frame->WxButtonSaveOutputControl, 1137, "saveToModflow", "Save to MODFLOW"},
        {frame->WxButtonAddSavePeriod, 1141, "addSavedPeriods", "Add"},
        {frame->WxButtonAddSaveLayer, 1142, "addSavedLayers", "Add"},
    };
    for (const auto& control : controls) {
        ASSERT_NE(control.window, nullptr) << control.id;
        SCOPED_TRACE(control.id);
        EXPECT_EQ(control.window->GetId(), control.id);
        EXPECT_EQ(control.window->GetName(), wxString(control.name));
        EXPECT_EQ(control.window->GetLabel(), wxString(control.label));
        EXPECT_EQ(control.window->GetParent(), frame->WxNoteBookPageOutputControl);
    }
    EXPECT_EQ(frame->WxListBoxSaveResStressPeriods->GetCount(), 0u);
    EXPECT_EQ(frame->WxListBoxSaveResLayers->GetCount(), 0u);
    EXPECT_FALSE(frame->WxCheckBoxSaveResAllStressPeriods->GetValue());
    EXPECT_FALSE(frame->WxCheckBoxSaveResAllLayers->GetValue());
    // Left group: periods; right group: layers.
    EXPECT_LT(frame->WxListBoxSaveResStressPeriods->GetRect().GetRight(),
              frame->WxListBoxSaveResLayers->GetPosition().x);
    EXPECT_LT(frame->WxButtonAddSavePeriod->GetRect().GetRight(),
              frame->WxListBoxSaveResLayers->GetPosition().x);
    const wxSize page = frame->WxNoteBookPageOutputControl->GetClientSize();
    for (wxWindow* child : frame->WxNoteBookPageOutputControl->GetChildren()) {
        EXPECT_LE(child->GetRect().GetRight(), page.x) << child->GetName();
        EXPECT_LE(child->GetRect().GetBottom(), page.y) << child->GetName();
    }
}

// "Add" 1, 2 and then 2, 3, layers 3 and 1: the list keeps what was added, the file saves
// each period once in ascending order, and the model state records what the file saves.
TEST_F(OutputControlPageTest, AddedPeriodsAndLayersAreWrittenOnceInOrderAndRecorded) {
    ChoiceShown periods;
    wxTEST_DIALOG(click(frame->WxButtonAddSavePeriod), chooseAndNote(positions({0, 1}), &periods));
    EXPECT_EQ(periods.caption, wxT("Period choice"));
    EXPECT_EQ(periods.message, wxT("Please choose the periods: "));
    EXPECT_EQ(periods.items, wxArrayString(3, std::vector<wxString>{"1", "2", "3"}.data()));
    wxTEST_DIALOG(click(frame->WxButtonAddSavePeriod), ExpectMultiChoice(positions({1, 2})));
    EXPECT_EQ(entries(frame->WxListBoxSaveResStressPeriods),
              (std::vector<std::string>{"1", "2", "2", "3"}));

    ChoiceShown layers;
    wxTEST_DIALOG(click(frame->WxButtonAddSaveLayer), chooseAndNote(positions({2}), &layers));
    EXPECT_EQ(layers.caption, wxT("Layer choice"));
    EXPECT_EQ(layers.message, wxT("Please choose the layers: "));
    EXPECT_EQ(layers.items, wxArrayString(3, std::vector<wxString>{"1", "2", "3"}.data()));
    wxTEST_DIALOG(click(frame->WxButtonAddSaveLayer), ExpectMultiChoice(positions({0})));
    EXPECT_EQ(entries(frame->WxListBoxSaveResLayers), (std::vector<std::string>{"3", "1"}));
    // Choosing alone records nothing: the counts follow the file written.
    EXPECT_EQ(frame->model.savedPeriodCount, 0);

    EXPECT_EQ(save(), wxT(".oc file exported"));
    EXPECT_EQ(readFileText(ocFile()), "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\n"
                                      "PERIOD 1 STEP 1\nSAVE HEAD 1 3 \n"
                                      "PERIOD 2 STEP 10\nSAVE HEAD 1 3 \n"
                                      "PERIOD 3 STEP 5\nSAVE HEAD 1 3 \n");
    EXPECT_EQ(frame->model.savedPeriods, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(frame->model.savedLayers, (std::vector<int>{1, 3}));
    EXPECT_EQ(frame->model.savedPeriodCount, 3);
    EXPECT_EQ(frame->model.savedLayerCount, 2);
}

TEST_F(OutputControlPageTest, CancelledChoiceChangesNothing) {
    frame->WxListBoxSaveResStressPeriods->Append("2");
    frame->model.savedPeriodCount = 1;
    frame->model.savedLayerCount = 2;
    wxTEST_DIALOG(click(frame->WxButtonAddSavePeriod), ExpectMultiChoice::Cancelled());
    wxTEST_DIALOG(click(frame->WxButtonAddSaveLayer), ExpectMultiChoice::Cancelled());
    EXPECT_EQ(entries(frame->WxListBoxSaveResStressPeriods), (std::vector<std::string>{"2"}));
    EXPECT_EQ(frame->WxListBoxSaveResLayers->GetCount(), 0u);
    EXPECT_EQ(frame->model.savedPeriodCount, 1);
    EXPECT_EQ(frame->model.savedLayerCount, 2);
}

TEST_F(OutputControlPageTest, SaveAllBoxesAreRecordedAsEveryPeriodAndLayer) {
    frame->WxListBoxSaveResStressPeriods->Append("2");
    toggle(frame->WxCheckBoxSaveResAllStressPeriods, true);
    toggle(frame->WxCheckBoxSaveResAllLayers, true);
    EXPECT_EQ(save(), wxT(".oc file exported"));
    EXPECT_EQ(readFileText(ocFile()), "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\n"
                                      "PERIOD 1 STEP 1\nSAVE HEAD 1 2 3 \n"
                                      "PERIOD 2 STEP 10\nSAVE HEAD 1 2 3 \n"
                                      "PERIOD 3 STEP 5\nSAVE HEAD 1 2 3 \n");
    EXPECT_EQ(frame->model.savedPeriodCount, 3);
    EXPECT_EQ(frame->model.savedLayerCount, 3);
}

TEST_F(OutputControlPageTest, EmptyListsWriteOnlyTheHeadSaveLines) {
    EXPECT_EQ(save(), wxT(".oc file exported"));
    EXPECT_EQ(readFileText(ocFile()), "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\n");
    EXPECT_EQ(frame->model.savedPeriodCount, 0);
    EXPECT_EQ(frame->model.savedLayerCount, 0);
}

// Refused writes leave the earlier file and the recorded counts as they were.
TEST_F(OutputControlPageTest, RefusedWritesChangeNothing) {
    struct Case {
        const char* name;
        void (*prepare)(gui2Frm*);
        const char* message;
    };
    const Case cases[] = {
        {"DIS not written", [](gui2Frm* f) { f->model.disWritten = false; },
         "The OC file needs the DIS file: write it on the Discretization page first."},
        {"period deleted since it was added",
         [](gui2Frm* f) { f->WxListBoxSaveResStressPeriods->Append("4"); },
         "Stress period 4 is chosen for saving heads, but the DIS file last written has 3 "
         "stress periods."},
        {"no project", [](gui2Frm* f) { f->model.preDirectory.clear(); },
         "model1.oc was not written:\n\u2022 No project yet: create one with File > New "
         "Project first"},
        {"directory missing", [](gui2Frm* f) { f->model.preDirectory += "/missing"; }, "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameHolder other;
        other->model = frame->model;
        other->model.savedPeriodCount = 5;
        std::ofstream(ocFile()) << "earlier";
        other->WxListBoxSaveResStressPeriods->Append("1");
        c.prepare(other.get());
        wxString message;
        wxTEST_DIALOG(click(other->WxButtonSaveOutputControl), ExpectMessageBox(&message));
        EXPECT_NE(message.utf8_string().find(c.message), std::string::npos)
            << message.utf8_string();
        EXPECT_EQ(readFileText(ocFile()), "earlier");
        EXPECT_EQ(other->model.savedPeriodCount, 5);
    }
}

} // namespace
