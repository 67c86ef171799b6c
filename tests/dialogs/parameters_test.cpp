/*
 * Tests the paramSetting dialog: it is built with no parent, set up with setLayerType and
 * setTextValue, driven through its named controls by click and toggle, and read back through its
 * getters after OK. The fixture makes one heap dialog for horizontal conductivity plus a real temp
 * file to choose; tests that need another setup build their own stack dialog. The checks cover
 * texts and size, how OK checks input and fills the returned values, the two layer-type boxes
 * unticking each other, closing without OK, and that OK neither deletes nor schedules deletion of
 * the dialog.
 */
#include "dialogs/parameters.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/testing.h>

#include <string>
#include <vector>

using veldra::test::click;
using veldra::test::ExpectFileCancelled;
using veldra::test::ExpectFileChosen;
using veldra::test::ExpectMessageBox;
using veldra::test::processPendingEvents;
using veldra::test::toggle;

namespace {

using Names = veldra::test::ParameterDialogControls;

// The control `name` of a parameter dialog.
template <class Control> Control* control(paramSetting* dialog, const char* name) {
    // Each call wraps the dialog in a new WindowDriver and finds the control by its name from
    // Names.
    return veldra::test::WindowDriver(dialog, wxT("the parameter dialog")).control<Control>(name);
}

// A dialog as the Parameters page configures it for horizontal conductivity.
class ParamSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = new paramSetting(nullptr);
        // Layer type 0 keeps Confined and Convertible shown; the vertical-conductivity test shows
        // that 1 hides them.
        dialog->setLayerType(0);
        dialog->setTextValue(1);
        // A real, empty file, so the chooser can return a path that exists; TearDown removes it.
        gridPath = wxFileName::CreateTempFileName("veldra-param");
    }
    void TearDown() override {
        // A top-level wx window is closed with Destroy rather than delete.
        dialog->Destroy();
        wxRemoveFile(gridPath);
    }

    wxCheckBox* constantBox() { return control<wxCheckBox>(dialog, Names::constantBox); }
    wxTextCtrl* constantText() { return control<wxTextCtrl>(dialog, Names::constant); }
    wxCheckBox* confined() { return control<wxCheckBox>(dialog, Names::confined); }
    wxCheckBox* convertible() { return control<wxCheckBox>(dialog, Names::convertible); }
    wxButton* okButton() { return control<wxButton>(dialog, Names::ok); }
    wxButton* fileButton() { return control<wxButton>(dialog, Names::chooseFile); }
    wxListBox* fileList() { return control<wxListBox>(dialog, Names::file); }
    void chooseFile(const wxString& path) {
        // An empty path stands for a cancelled chooser.
        if (path.empty()) {
            wxTEST_DIALOG(click(fileButton()), ExpectFileCancelled());
        } else {
            wxTEST_DIALOG(click(fileButton()), ExpectFileChosen(path));
        }
    }

    paramSetting* dialog = nullptr;
    wxString gridPath;
};

TEST_F(ParamSettingTest, BuildsItsControlsWithTheirTextsAndSize) {
    EXPECT_EQ(dialog->GetTitle(), "Parameter setting");
    EXPECT_EQ(dialog->GetSize(), wxSize(321, 276));
    EXPECT_EQ(constantBox()->GetLabel(), "Setting parameter constant");
    EXPECT_FALSE(constantBox()->IsChecked());
    EXPECT_EQ(constantText()->GetValue(), "");
    EXPECT_EQ(fileButton()->GetLabel(), "File...");
    EXPECT_EQ(okButton()->GetLabel(), "OK");
    EXPECT_EQ(confined()->GetLabel(), "Confined");
    EXPECT_EQ(convertible()->GetLabel(), "Convertible");
    EXPECT_EQ(fileList()->GetName(), "listBox");
    auto* distributionCaption = control<wxStaticText>(dialog, Names::fileCaption);
    EXPECT_EQ(distributionCaption->GetLabel(), "Choose parameter distribution file (per layer):");
    EXPECT_EQ(distributionCaption->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(distributionCaption->GetFont().GetPointSize(), 8);
    // Before any OK the checked flag is 0, meaning no answer yet.
    EXPECT_EQ(dialog->getConstantValueChecked(), 0);
}

TEST_F(ParamSettingTest, CaptionFollowsTheUse) {
    struct Case {
        int mode;
        const char* caption;
    };
    // Only 1 gives the layer caption; 0 and -1 both give the stress-period one.
    const std::vector<Case> cases = {
        {1, "Value for Layer:"}, {0, "Value for Stress Period:"}, {-1, "Value for Stress Period:"}};
    auto* caption = control<wxStaticText>(dialog, Names::constantCaption);
    for (const auto& c : cases) {
        dialog->setTextValue(c.mode);
        EXPECT_EQ(caption->GetLabel(), c.caption) << "mode " << c.mode;
    }
}

TEST_F(ParamSettingTest, ConstantIsReturnedAsTyped) {
    toggle(constantBox(), true);
    constantText()->ChangeValue("2.5e-4");
    toggle(convertible(), true);
    click(okButton());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->getConstantValueChecked(), 1);
    // The constant comes back as the typed text, not a reformatted number; Convertible reads back
    // as "1".
    EXPECT_EQ(dialog->getConstantValue(), "2.5e-4");
    EXPECT_EQ(dialog->getLayerType(), "1");
}

TEST_F(ParamSettingTest, ChosenFileIsReturned) {
    chooseFile(gridPath);
    ASSERT_EQ(fileList()->GetCount(), 1u);
    toggle(confined(), true);
    click(okButton());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    // With only a file chosen the flag is -1 and the constant stays empty; Confined reads back as
    // "0".
    EXPECT_EQ(dialog->getConstantValueChecked(), -1);
    EXPECT_EQ(dialog->getConstantValue(), "");
    EXPECT_EQ(dialog->getParamFilePath(), gridPath);
    EXPECT_EQ(dialog->getLayerType(), "0");
}

TEST_F(ParamSettingTest, ConstantWinsOverAChosenFileButThePathIsKept) {
    chooseFile(gridPath);
    toggle(constantBox(), true);
    constantText()->ChangeValue("10");
    toggle(confined(), true);
    click(okButton());
    // Flag 1 means the constant is used, yet the chosen path is still returned.
    EXPECT_EQ(dialog->getConstantValueChecked(), 1);
    EXPECT_EQ(dialog->getConstantValue(), "10");
    EXPECT_EQ(dialog->getParamFilePath(), gridPath);
}

TEST_F(ParamSettingTest, CancelledChooserAppendsNothing) {
    // Cancelling both before and after a choice leaves the list at 0 and then 1 entries.
    chooseFile({});
    EXPECT_EQ(fileList()->GetCount(), 0u);
    chooseFile(gridPath);
    chooseFile({});
    ASSERT_EQ(fileList()->GetCount(), 1u);
    EXPECT_EQ(fileList()->GetString(0), gridPath);
}

TEST_F(ParamSettingTest, LayerTypesUntickEachOther) {
    toggle(convertible(), true);
    toggle(confined(), true);
    EXPECT_FALSE(convertible()->IsChecked());
    EXPECT_EQ(dialog->getLayerType(), "0");
    toggle(convertible(), true);
    EXPECT_FALSE(confined()->IsChecked());
    EXPECT_EQ(dialog->getLayerType(), "1");
    // With Confined already unticked, unticking Convertible leaves no layer type, read back as "".
    toggle(convertible(), false);
    EXPECT_EQ(dialog->getLayerType(), "");
}

// Incomplete answers keep the dialog open with a message and answer nothing.
TEST_F(ParamSettingTest, IncompleteAnswersAreRefused) {
    struct Case {
        const char* name;
        bool constant;
        const char* text;
        bool layerType;
        const char* message;
    };
    // The "empty constant" case types two spaces, so text that is only blanks counts as empty.
    const std::vector<Case> cases = {
        {"nothing", false, "", true,
         "Please set a constant value or choose a parameter distribution file"},
        {"empty constant", true, "  ", true, "Please type the constant value"},
        {"no layer type", true, "5", false, "Please set Confined or Convertible"},
    };
    for (const auto& c : cases) {
        // A fresh dialog for each case keeps one refusal from carrying into the next.
        paramSetting fresh(nullptr);
        fresh.setLayerType(0);
        toggle(control<wxCheckBox>(&fresh, Names::constantBox), c.constant);
        control<wxTextCtrl>(&fresh, Names::constant)->ChangeValue(c.text);
        if (c.layerType) {
            toggle(control<wxCheckBox>(&fresh, Names::confined), true);
        }
        wxString message;
        wxTEST_DIALOG(click(control<wxButton>(&fresh, Names::ok)), ExpectMessageBox(&message));
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(fresh.getConstantValueChecked(), 0) << c.name;
        // A refused OK leaves the flag at 0 and the return code not wxID_OK.
        EXPECT_NE(fresh.GetReturnCode(), wxID_OK) << c.name;
    }
}

// A constant that is not a number keeps the dialog open, with the reason under the field.
TEST_F(ParamSettingTest, RefusesAConstantThatIsNotANumberBesideTheField) {
    // A comma decimal, a trailing unit, "inf" and "1e999", which is beyond double range, are all
    // refused; none opens a message box here.
    for (const char* typed : {"abc", "1,5", "2.5e-4 m/s", "inf", "1e999"}) {
        SCOPED_TRACE(typed);
        paramSetting fresh(nullptr);
        fresh.setLayerType(1);
        toggle(control<wxCheckBox>(&fresh, Names::constantBox), true);
        control<wxTextCtrl>(&fresh, Names::constant)->ChangeValue(typed);
        click(control<wxButton>(&fresh, Names::ok));
        EXPECT_NE(fresh.GetReturnCode(), wxID_OK);
        EXPECT_EQ(fresh.getConstantValueChecked(), 0);
        EXPECT_EQ(fresh.constantValueProblemText(), wxString("\"") + typed + "\" is not a number.");

        // Blanks around the number are trimmed: " 0 " is accepted, returned as "0", and the reason
        // text is cleared.
        control<wxTextCtrl>(&fresh, Names::constant)->ChangeValue(" 0 ");
        click(control<wxButton>(&fresh, Names::ok));
        EXPECT_EQ(fresh.GetReturnCode(), wxID_OK);
        EXPECT_EQ(fresh.getConstantValue(), "0");
        EXPECT_TRUE(fresh.constantValueProblemText().empty());
    }
}

TEST_F(ParamSettingTest, WithoutLayerTypeTheBoxesAreHiddenAndNotAsked) {
    paramSetting vertical(nullptr);
    // Layer type 1 hides both boxes, so OK is accepted without one and getLayerType answers "".
    vertical.setLayerType(1);
    vertical.setTextValue(1);
    EXPECT_FALSE(control<wxCheckBox>(&vertical, Names::confined)->IsShown());
    EXPECT_FALSE(control<wxCheckBox>(&vertical, Names::convertible)->IsShown());
    toggle(control<wxCheckBox>(&vertical, Names::constantBox), true);
    control<wxTextCtrl>(&vertical, Names::constant)->ChangeValue("0.1");
    click(control<wxButton>(&vertical, Names::ok));
    EXPECT_EQ(vertical.GetReturnCode(), wxID_OK);
    EXPECT_EQ(vertical.getConstantValueChecked(), 1);
    EXPECT_EQ(vertical.getLayerType(), "");
}

TEST_F(ParamSettingTest, ClosingWithoutOkAnswersNothing) {
    toggle(constantBox(), true);
    constantText()->ChangeValue("3");
    toggle(convertible(), true);
    // Closing gives wxID_CANCEL and empty answers even though values were typed.
    dialog->Close();
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(dialog->getConstantValueChecked(), 0);
    EXPECT_EQ(dialog->getConstantValue(), "");
    EXPECT_EQ(dialog->getParamFilePath(), "");
}

// OK ends the modal run and leaves the dialog to its caller: it does not destroy itself.
TEST_F(ParamSettingTest, OkLeavesTheDialogToItsCaller) {
    toggle(constantBox(), true);
    constantText()->ChangeValue("7");
    toggle(confined(), true);
    click(okButton());
    // Handles the queued events first, so a delayed Destroy would have put the dialog into
    // wxPendingDelete.
    processPendingEvents();
    EXPECT_FALSE(wxPendingDelete.Member(dialog));
    EXPECT_FALSE(dialog->IsBeingDeleted());
    EXPECT_EQ(dialog->getConstantValue(), "7");
}

// A real modal run ends with OK through EndModal, and the dialog survives it until its owner
// disposes of it.
TEST_F(ParamSettingTest, ModalRunEndsWithOkAndLeavesTheDialogToItsCaller) {
    veldra::test::AllowRealModalDialogs realModalRun;
    // CallAfter queues the clicks so they run inside ShowModal's own event loop, which OK then
    // ends.
    wxTheApp->CallAfter([this] {
        toggle(constantBox(), true);
        constantText()->ChangeValue("7");
        toggle(confined(), true);
        click(okButton());
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    // After ShowModal returns the dialog is no longer modal but still answers its getters.
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(dialog->getConstantValue(), "7");
    EXPECT_EQ(dialog->getLayerType(), "0");
}

} // namespace
