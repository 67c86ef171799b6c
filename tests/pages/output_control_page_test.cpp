/*
 * Tests the output-control page: its controls and layout, the dialogs that add periods and layers,
 * the OC file it writes and the counts it records in the frame's model. The fixture fills the
 * model as if a DIS file with three periods and three layers had been written, with a temporary
 * directory as the project. Scripted dialog answers run around a button press through
 * wxTEST_DIALOG, while the driver's add methods put entries straight into the lists. Saving writes
 * model1.oc into the project directory and updates the recorded periods, layers and counts only
 * when the write succeeds.
 */
#include "pages/list_entries.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <wx/choicdlg.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using veldra::test::ExpectDialog;
using veldra::test::ExpectMultiChoice;
using veldra::test::FrameHolder;
using veldra::test::messages;
using veldra::test::onlyMessage;
using veldra::test::OutputControlPage;
using Names = OutputControlPage::Names;

namespace {

// What a multiple-choice dialog showed: its caption, its message and its items.
struct ChoiceShown {
    wxString caption;
    wxString message;
    wxArrayString items;
};

// Answers a multiple-choice dialog with OK after choosing `selections`, noting what it showed.
ExpectDialog<wxMultiChoiceDialog> chooseAndNote(wxArrayInt selections, ChoiceShown* shown) {
    // The lambda keeps the selections by value and only a pointer to `shown`, so the ChoiceShown
    // must outlive the wxTEST_DIALOG call that runs it; returning wxID_OK makes the page take the
    // dialog as accepted.
    return ExpectDialog<wxMultiChoiceDialog>([selections, shown](wxMultiChoiceDialog* dialog) {
        shown->caption = dialog->GetTitle();
        // The message is the joined labels of every static text child, and the items come from the
        // last item container child found.
        for (wxWindow* child : dialog->GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child)) {
                shown->message += text->GetLabel();
            }
            if (auto* list = dynamic_cast<wxItemContainerImmutable*>(child)) {
                shown->items = list->GetStrings();
            }
        }
        // SetSelections marks the list; TransferDataFromWindow then copies that marking into the
        // dialog, so the selections the page reads after OK are the ones set here.
        dialog->SetSelections(selections);
        dialog->TransferDataFromWindow();
        return wxID_OK;
    });
}

// Dialog selections are zero-based positions in the list, so position 0 is period or layer 1.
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
        // Four surfaces, a top and three bottoms, make the three layers the layer dialog offers.
        model.surfaceCount = 4;
        model.stressPeriodCount = 3;
        model.timeStepCounts = {1, 10, 5};
        model.preDirectory = project.path().string();
        model.projectName = "model1";
    }

    std::filesystem::path ocFile() const { return project.path() / "model1.oc"; }

    TempDir project;
    FrameHolder frame;
    // Declared after `frame`, so it is built once the frame exists; moving it above would hand the
    // page a frame not yet built.
    OutputControlPage page{frame.get()};
};

TEST_F(OutputControlPageTest, PageHoldsItsControls) {
    struct Control {
        const char* name;
        const char* label;
    };
    const Control controls[] = {
        {Names::savedPeriodsCaption, "Save stress periods:"},
        {Names::savedPeriods, ""},
        {Names::saveAllPeriods, "Save all stress periods"},
        {Names::savedLayersCaption, "Save results for layers:"},
        {Names::savedLayers, ""},
        {Names::saveAllLayers, "Save results for all layers"},
        {Names::saveToModflow, "Save to MODFLOW"},
        {Names::addSavedPeriods, "Add"},
        {Names::addSavedLayers, "Add"},
    };
    for (const auto& control : controls) {
        SCOPED_TRACE(control.name);
        const wxWindow* window = page.window(control.name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetLabel(), wxString(control.label));
        EXPECT_EQ(window->GetParent(), page.page());
    }
    EXPECT_TRUE(page.entries(Names::savedPeriods).empty());
    EXPECT_TRUE(page.entries(Names::savedLayers).empty());
    EXPECT_FALSE(page.ticked(Names::saveAllPeriods));
    EXPECT_FALSE(page.ticked(Names::saveAllLayers));
    // Left group: periods; right group: layers.
    const auto area = [this](const char* name) { return page.window(name)->GetRect(); };
    // The periods group must end before the layers group begins, for the list and for its Add
    // button alike.
    EXPECT_LT(area(Names::savedPeriods).GetRight(), area(Names::savedLayers).x);
    EXPECT_LT(area(Names::addSavedPeriods).GetRight(), area(Names::savedLayers).x);
    const wxSize pageSize = page.page()->GetClientSize();
    // No child may reach past the page's client area, which catches controls that the layout
    // pushes off the page.
    for (wxWindow* child : page.page()->GetChildren()) {
        EXPECT_LE(child->GetRect().GetRight(), pageSize.x) << child->GetName();
        EXPECT_LE(child->GetRect().GetBottom(), pageSize.y) << child->GetName();
    }
}

// "Add" 1, 2 and then 2, 3, layers 3 and 1: the list keeps what was added, the file saves
// each period once in ascending order, and the model state records what the file saves.
TEST_F(OutputControlPageTest, AddedPeriodsAndLayersAreWrittenOnceInOrderAndRecorded) {
    ChoiceShown periods;
    // Positions 0 and 1 choose periods 1 and 2; adding 2 and 3 afterwards gives the list 1, 2, 2,
    // 3, since the list keeps duplicates.
    wxTEST_DIALOG(page.press(Names::addSavedPeriods), chooseAndNote(positions({0, 1}), &periods));
    EXPECT_EQ(periods.caption, wxT("Period choice"));
    EXPECT_EQ(periods.message, wxT("Please choose the periods: "));
    EXPECT_EQ(periods.items, wxArrayString(3, std::vector<wxString>{"1", "2", "3"}.data()));
    page.addSavedPeriods({2, 3});
    EXPECT_EQ(page.entries(Names::savedPeriods), (std::vector<std::string>{"1", "2", "2", "3"}));

    ChoiceShown layers;
    wxTEST_DIALOG(page.press(Names::addSavedLayers), chooseAndNote(positions({2}), &layers));
    EXPECT_EQ(layers.caption, wxT("Layer choice"));
    EXPECT_EQ(layers.message, wxT("Please choose the layers: "));
    EXPECT_EQ(layers.items, wxArrayString(3, std::vector<wxString>{"1", "2", "3"}.data()));
    page.addSavedLayers({1});
    EXPECT_EQ(page.entries(Names::savedLayers), (std::vector<std::string>{"3", "1"}));
    // Choosing alone records nothing: the counts follow the file written.
    EXPECT_EQ(frame->model.savedPeriodCount, 0);

    EXPECT_EQ(page.saveToModflow(), messages({".oc file exported"}));
    // Each period is saved once, at its last step (1, 10 and 5 from timeStepCounts), with the
    // chosen layers 3 and 1 written in ascending order.
    EXPECT_EQ(readFileText(ocFile()), "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\n"
                                      "PERIOD 1 STEP 1\nSAVE HEAD 1 3 \n"
                                      "PERIOD 2 STEP 10\nSAVE HEAD 1 3 \n"
                                      "PERIOD 3 STEP 5\nSAVE HEAD 1 3 \n");
    // The recorded periods and layers are the ones the file saves, sorted and without duplicates,
    // not the raw list entries.
    EXPECT_EQ(frame->model.savedPeriods, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(frame->model.savedLayers, (std::vector<int>{1, 3}));
    EXPECT_EQ(frame->model.savedPeriodCount, 3);
    EXPECT_EQ(frame->model.savedLayerCount, 2);
}

TEST_F(OutputControlPageTest, CancelledChoiceChangesNothing) {
    page.appendEntry(Names::savedPeriods, "2");
    frame->model.savedPeriodCount = 1;
    frame->model.savedLayerCount = 2;
    // Cancelling either dialog must add no entry and leave the counts set above untouched.
    wxTEST_DIALOG(page.press(Names::addSavedPeriods), ExpectMultiChoice::Cancelled());
    wxTEST_DIALOG(page.press(Names::addSavedLayers), ExpectMultiChoice::Cancelled());
    EXPECT_EQ(page.entries(Names::savedPeriods), (std::vector<std::string>{"2"}));
    EXPECT_TRUE(page.entries(Names::savedLayers).empty());
    EXPECT_EQ(frame->model.savedPeriodCount, 1);
    EXPECT_EQ(frame->model.savedLayerCount, 2);
}

TEST_F(OutputControlPageTest, SaveAllBoxesAreRecordedAsEveryPeriodAndLayer) {
    // With both boxes ticked, the single entry "2" is overridden: every period and every layer are
    // saved.
    page.appendEntry(Names::savedPeriods, "2");
    page.saveAllPeriods();
    page.saveAllLayers();
    EXPECT_EQ(page.saveToModflow(), messages({".oc file exported"}));
    EXPECT_EQ(readFileText(ocFile()), "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\n"
                                      "PERIOD 1 STEP 1\nSAVE HEAD 1 2 3 \n"
                                      "PERIOD 2 STEP 10\nSAVE HEAD 1 2 3 \n"
                                      "PERIOD 3 STEP 5\nSAVE HEAD 1 2 3 \n");
    EXPECT_EQ(frame->model.savedPeriodCount, 3);
    EXPECT_EQ(frame->model.savedLayerCount, 3);
}

// With nothing chosen, only the two HEAD SAVE lines are written and both counts stay at zero.
TEST_F(OutputControlPageTest, EmptyListsWriteOnlyTheHeadSaveLines) {
    EXPECT_EQ(page.saveToModflow(), messages({".oc file exported"}));
    EXPECT_EQ(readFileText(ocFile()), "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\n");
    EXPECT_EQ(frame->model.savedPeriodCount, 0);
    EXPECT_EQ(frame->model.savedLayerCount, 0);
}

// Refused writes leave the earlier file and the recorded counts as they were.
TEST_F(OutputControlPageTest, RefusedWritesChangeNothing) {
    struct Case {
        const char* name;
        void (*prepare)(gui2Frm*, const OutputControlPage&);
        const char* message;
    };
    const Case cases[] = {
        {"DIS not written",
         [](gui2Frm* f, const OutputControlPage&) { f->model.disWritten = false; },
         "The OC file needs the DIS file: write it on the Discretization page first."},
        {"period deleted since it was added",
         [](gui2Frm*, const OutputControlPage& p) { p.appendEntry(Names::savedPeriods, "4"); },
         "Stress period 4 is chosen for saving heads, but the DIS file last written has 3 "
         "stress periods."},
        {"no project", [](gui2Frm* f, const OutputControlPage&) { f->model.preDirectory.clear(); },
         "model1.oc was not written:\n\u2022 No project yet: create one with File > New "
         "Project first"},
        {"directory missing",
         [](gui2Frm* f, const OutputControlPage&) { f->model.preDirectory += "/missing"; },
         "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh frame copied from the fixture's model, so one case's change
        // cannot carry into the next; a count of 5 marks that the refusal left it alone.
        FrameHolder other;
        other->model = frame->model;
        other->model.savedPeriodCount = 5;
        // The file is rewritten before each case so that a refused write shows up as "earlier"
        // still being there.
        std::ofstream(ocFile()) << "earlier";
        const OutputControlPage otherPage(other.get());
        // Period 1 is valid, so the refusal comes only from what the case's prepare changes.
        otherPage.appendEntry(Names::savedPeriods, "1");
        c.prepare(other.get(), otherPage);
        const wxString message = onlyMessage(otherPage.saveToModflow());
        // The message is matched as a substring, so the missing-directory case only checks that
        // "missing" is named.
        EXPECT_NE(message.utf8_string().find(c.message), std::string::npos)
            << message.utf8_string();
        EXPECT_EQ(readFileText(ocFile()), "earlier");
        EXPECT_EQ(other->model.savedPeriodCount, 5);
    }
}

} // namespace
