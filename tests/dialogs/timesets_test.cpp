#include "dialogs/timesets.h"

#include "support/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <memory>

using veldra::test::click;
using veldra::test::ExpectDialog;
using veldra::test::ExpectMessageBox;
using veldra::test::toggle;

namespace {

class TimePeriodSettingsTest : public ::testing::Test {
protected:
    std::unique_ptr<TimePeriodSettings> dialog = std::make_unique<TimePeriodSettings>(nullptr);
};

TEST_F(TimePeriodSettingsTest, HasItsControlsTextsAndSize) {
    const struct {
        int id;
        const char* name;
        const char* text;
    } controls[] = {
        {1007, "WxCheckBoxTransient", "Transient"},
        {1006, "WxCheckBoxSteadyState", "Steady State"},
        {1005, "WxButtonSetStressPeriod", "Ok"},
        {1004, "WxEditTimeStepLength", "0"},
        {1003, "WxEditLengthStressPeriod", "0"},
        {1002, "WxStaticTextTimeStepLength", "Time step length:"},
        {1001, "WxStaticTextStressPeriodLength", "Length of stress period:"},
    };
    for (const auto& expected : controls) {
        wxWindow* control = dialog->FindWindow(expected.id);
        ASSERT_NE(control, nullptr) << expected.name;
        EXPECT_EQ(control->GetName(), expected.name);
        auto* edit = dynamic_cast<wxTextCtrl*>(control);
        EXPECT_EQ(edit ? edit->GetValue() : control->GetLabel(), expected.text) << expected.name;
    }
    for (const wxStaticText* label :
         {dialog->WxStaticTextTimeStepLength, dialog->WxStaticTextStressPeriodLength}) {
        EXPECT_EQ(label->GetFont().GetPointSize(), 10);
        EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
        EXPECT_EQ(label->GetFont().GetStyle(), wxFONTSTYLE_NORMAL);
    }
    EXPECT_FALSE(dialog->WxCheckBoxSteadyState->IsChecked());
    EXPECT_FALSE(dialog->WxCheckBoxTransient->IsChecked());
    EXPECT_EQ(dialog->GetTitle(), "Stress period settings");
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetSize(), wxSize(357, 228));
    // "Steady State" left of "Transient", both below the fields, "Ok" below them.
    EXPECT_LT(dialog->WxCheckBoxSteadyState->GetPosition().x,
              dialog->WxCheckBoxTransient->GetPosition().x);
    EXPECT_GT(dialog->WxCheckBoxSteadyState->GetPosition().y,
              dialog->WxEditTimeStepLength->GetRect().GetBottom());
    EXPECT_GT(dialog->WxButtonSetStressPeriod->GetPosition().y,
              dialog->WxCheckBoxSteadyState->GetRect().GetBottom());
}

TEST_F(TimePeriodSettingsTest, StateBoxesExcludeEachOther) {
    const struct {
        std::vector<std::pair<wxCheckBox * TimePeriodSettings::*, bool>> clicks;
        bool steadyShown;
        bool transientShown;
        const char* stateWord;
    } cases[] = {
        {{{&TimePeriodSettings::WxCheckBoxSteadyState, true}}, true, false, "Ss"},
        {{{&TimePeriodSettings::WxCheckBoxSteadyState, true},
          {&TimePeriodSettings::WxCheckBoxTransient, true}},
         false,
         true,
         "Tr"},
        {{{&TimePeriodSettings::WxCheckBoxTransient, true},
          {&TimePeriodSettings::WxCheckBoxSteadyState, true}},
         true,
         false,
         "Ss"},
        {{{&TimePeriodSettings::WxCheckBoxTransient, true},
          {&TimePeriodSettings::WxCheckBoxTransient, false}},
         false,
         false,
         ""},
    };
    for (const auto& testCase : cases) {
        auto fresh = std::make_unique<TimePeriodSettings>(nullptr);
        for (const auto& [box, ticked] : testCase.clicks) {
            toggle(fresh.get()->*box, ticked);
        }
        EXPECT_EQ(fresh->WxCheckBoxSteadyState->IsChecked(), testCase.steadyShown);
        EXPECT_EQ(fresh->WxCheckBoxTransient->IsChecked(), testCase.transientShown);
        EXPECT_EQ(fresh->stateWord, testCase.stateWord);
    }
}

TEST_F(TimePeriodSettingsTest, OkGivesTheTypedLengthsAndTheState) {
    int shown = 0;
    wxTEST_DIALOG(shown = dialog->ShowModal(),
                  ExpectDialog<TimePeriodSettings>([](TimePeriodSettings* answered) {
                      answered->WxEditLengthStressPeriod->SetValue(" 365.25");
                      answered->WxEditTimeStepLength->SetValue("1e1");
                      toggle(answered->WxCheckBoxTransient, true);
                      click(answered->WxButtonSetStressPeriod);
                      return answered->GetReturnCode();
                  }));
    EXPECT_EQ(shown, wxID_OK);
    // Blanks around the number are dropped: kept, they would split the stress-period entry.
    EXPECT_EQ(dialog->getPeriodLength(), "365.25");
    EXPECT_EQ(dialog->getTimeStepLength(), "1e1");
    EXPECT_EQ(dialog->stateWord, "Tr");
}

TEST_F(TimePeriodSettingsTest, OkWithoutStateAsksForOneAndStaysOpen) {
    dialog->WxEditLengthStressPeriod->SetValue("30");
    dialog->WxEditTimeStepLength->SetValue("1");
    wxString message;
    wxTEST_DIALOG(click(dialog->WxButtonSetStressPeriod), ExpectMessageBox(&message));
    EXPECT_EQ(message, "Please set Steady State or Transient");
    EXPECT_EQ(dialog->GetReturnCode(), 0) << "the dialog must not have ended";
    EXPECT_TRUE(dialog->getPeriodLength().empty());

    // Once a state is ticked, the same "Ok" is accepted.
    toggle(dialog->WxCheckBoxSteadyState, true);
    click(dialog->WxButtonSetStressPeriod);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->getPeriodLength(), "30");
    EXPECT_EQ(dialog->getTimeStepLength(), "1");
    EXPECT_EQ(dialog->stateWord, "Ss");
}

// A length that is not a number greater than zero keeps the dialog open and is explained
// under its own field; the other field's line stays empty.
TEST_F(TimePeriodSettingsTest, RefusesLengthsThatAreNotPositiveNumbersBesideTheirField) {
    struct Case {
        const char* name;
        const char* period;
        const char* step;
        const char* periodProblem;
        const char* stepProblem;
    };
    const Case cases[] = {
        {"word", "abc", "1", "\"abc\" is not a number.", ""},
        {"empty", "  ", "1", "Type a length.", ""},
        {"zero", "0", "1", "The length must be greater than zero.", ""},
        {"negative step", "30", "-5", "", "The length must be greater than zero."},
        {"overflow", "30", "1e999", "", "\"1e999\" is not a number."},
        {"number and text", "30d", "5 d", "\"30d\" is not a number.", "\"5 d\" is not a number."},
        {"defaults", "0", "0", "The length must be greater than zero.",
         "The length must be greater than zero."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimePeriodSettings fresh(nullptr);
        fresh.WxEditLengthStressPeriod->SetValue(c.period);
        fresh.WxEditTimeStepLength->SetValue(c.step);
        toggle(fresh.WxCheckBoxTransient, true);
        click(fresh.WxButtonSetStressPeriod); // no message box: the reason is in the dialog
        EXPECT_NE(fresh.GetReturnCode(), wxID_OK);
        EXPECT_TRUE(fresh.getPeriodLength().empty());
        EXPECT_EQ(fresh.periodLengthProblem->GetLabel(), c.periodProblem);
        EXPECT_EQ(fresh.timeStepLengthProblem->GetLabel(), c.stepProblem);
        // The lines lie under their fields, inside the dialog.
        EXPECT_GT(fresh.periodLengthProblem->GetPosition().y,
                  fresh.WxEditLengthStressPeriod->GetPosition().y);
        EXPECT_LT(fresh.periodLengthProblem->GetPosition().y,
                  fresh.WxEditTimeStepLength->GetPosition().y);
        EXPECT_GT(fresh.timeStepLengthProblem->GetPosition().y,
                  fresh.WxEditTimeStepLength->GetPosition().y);

        // Corrected, the same dialog accepts and clears the reasons.
        fresh.WxEditLengthStressPeriod->SetValue("30");
        fresh.WxEditTimeStepLength->SetValue("5");
        click(fresh.WxButtonSetStressPeriod);
        EXPECT_EQ(fresh.GetReturnCode(), wxID_OK);
        EXPECT_TRUE(fresh.periodLengthProblem->GetLabel().empty());
        EXPECT_TRUE(fresh.timeStepLengthProblem->GetLabel().empty());
    }
}

TEST_F(TimePeriodSettingsTest, CloseBoxCancelsAndAnswersNoLengths) {
    dialog->WxEditLengthStressPeriod->SetValue("30");
    toggle(dialog->WxCheckBoxSteadyState, true);
    dialog->Close();
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
    EXPECT_TRUE(dialog->getPeriodLength().empty());
    EXPECT_TRUE(dialog->getTimeStepLength().empty());
}

// Real modal runs: "Ok" and the close box each end the loop with their code, and the dialog
// survives until its owner disposes of it.
TEST_F(TimePeriodSettingsTest, ModalRunEndsWithOkOrCancelAndLeavesTheDialogToItsCaller) {
    veldra::test::AllowRealModalDialogs realModalRun;
    wxTheApp->CallAfter([this] {
        dialog->WxEditLengthStressPeriod->ChangeValue("30");
        dialog->WxEditTimeStepLength->ChangeValue("1");
        toggle(dialog->WxCheckBoxSteadyState, true);
        click(dialog->WxButtonSetStressPeriod);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(dialog->getPeriodLength(), "30");

    auto closed = std::make_unique<TimePeriodSettings>(nullptr);
    wxTheApp->CallAfter([&closed] { closed->Close(); });
    EXPECT_EQ(closed->ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(closed->IsModal());
}

} // namespace
