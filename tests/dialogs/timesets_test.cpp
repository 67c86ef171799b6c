/*
 * Exercises the stress period dialog through its named controls: its first texts, fonts, size and
 * layout, how its two state boxes exclude each other, and what "Ok" and the close box leave in the
 * dialog. Each test finds controls by name through `part`, changes them as a user would, then
 * reads the length getters, `stateWord` and the two problem labels. Message boxes and modal runs
 * are answered by wxTEST_DIALOG expectations, except in the last test, which allows a real modal
 * loop and ends it from a queued call. Rows that need untouched state build their own dialog
 * instead of using the fixture's.
 */
#include "dialogs/timesets.h"

#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"

#include <gtest/gtest.h>

#include <memory>

using veldra::test::click;
using veldra::test::ExpectDialog;
using veldra::test::ExpectMessageBox;
using veldra::test::toggle;

namespace {

using Names = veldra::test::StressPeriodDialogControls;

// The control `name` of a stress period dialog.
template <class Control = wxWindow> Control* part(TimePeriodSettings* dialog, const char* name) {
    // A new driver is built on every lookup, so any dialog can be passed, including one made
    // inside a loop; the text given is how the driver names the window.
    return veldra::test::WindowDriver(dialog, wxT("the stress period dialog"))
        .control<Control>(name);
}

class TimePeriodSettingsTest : public ::testing::Test {
protected:
    // Parentless and owned by the unique_ptr, so each test gets its own dialog, and it is
    // destroyed when the test ends rather than by a window tree.
    std::unique_ptr<TimePeriodSettings> dialog = std::make_unique<TimePeriodSettings>(nullptr);
};

TEST_F(TimePeriodSettingsTest, HasItsControlsTextsAndSize) {
    // Each row pairs a control name with the text it must show when the dialog opens; both length
    // fields start at "0".
    const struct {
        const char* name;
        const char* text;
    } controls[] = {
        {Names::transient, "Transient"},
        {Names::steadyState, "Steady State"},
        {Names::ok, "Ok"},
        {Names::timeStep, "0"},
        {Names::periodLength, "0"},
        {Names::timeStepLabel, "Time step length:"},
        {Names::periodLengthLabel, "Length of stress period:"},
    };
    // Text boxes are judged by their value and every other control by its label, chosen by the
    // dynamic_cast below.
    for (const auto& expected : controls) {
        wxWindow* control = part(dialog.get(), expected.name);
        ASSERT_NE(control, nullptr) << expected.name;
        auto* edit = dynamic_cast<wxTextCtrl*>(control);
        EXPECT_EQ(edit ? edit->GetValue() : control->GetLabel(), expected.text) << expected.name;
    }
    // Both field labels must use a plain 10-point font, neither bold nor italic.
    for (const wxWindow* label :
         {part(dialog.get(), Names::timeStepLabel), part(dialog.get(), Names::periodLengthLabel)}) {
        EXPECT_EQ(label->GetFont().GetPointSize(), 10);
        EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
        EXPECT_EQ(label->GetFont().GetStyle(), wxFONTSTYLE_NORMAL);
    }
    // No state is chosen at first, so "Ok" is refused until one is ticked (see
    // OkWithoutStateAsksForOneAndStaysOpen).
    EXPECT_FALSE(part<wxCheckBox>(dialog.get(), Names::steadyState)->IsChecked());
    EXPECT_FALSE(part<wxCheckBox>(dialog.get(), Names::transient)->IsChecked());
    EXPECT_EQ(dialog->GetTitle(), "Stress period settings");
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetSize(), wxSize(357, 228));
    // "Steady State" left of "Transient", both below the fields, "Ok" below them.
    EXPECT_LT(part<wxCheckBox>(dialog.get(), Names::steadyState)->GetPosition().x,
              part<wxCheckBox>(dialog.get(), Names::transient)->GetPosition().x);
    // The check box's top must lie below the bottom edge of the time-step field, and "Ok" below
    // the check box.
    EXPECT_GT(part<wxCheckBox>(dialog.get(), Names::steadyState)->GetPosition().y,
              part<wxTextCtrl>(dialog.get(), Names::timeStep)->GetRect().GetBottom());
    EXPECT_GT(part<wxButton>(dialog.get(), Names::ok)->GetPosition().y,
              part<wxCheckBox>(dialog.get(), Names::steadyState)->GetRect().GetBottom());
}

// The last box ticked wins: ticking "Steady State" then "Transient" leaves only "Transient" ticked
// and `stateWord` "Tr". Unticking the only ticked box leaves neither ticked and an empty word.
TEST_F(TimePeriodSettingsTest, StateBoxesExcludeEachOther) {
    const struct {
        std::vector<std::pair<const char*, bool>> clicks;
        bool steadyShown;
        bool transientShown;
        const char* stateWord;
    } cases[] = {
        {{{Names::steadyState, true}}, true, false, "Ss"},
        {{{Names::steadyState, true}, {Names::transient, true}}, false, true, "Tr"},
        {{{Names::transient, true}, {Names::steadyState, true}}, true, false, "Ss"},
        {{{Names::transient, true}, {Names::transient, false}}, false, false, ""},
    };
    for (const auto& testCase : cases) {
        // A fresh dialog per row keeps the ticks of earlier rows from carrying over.
        auto fresh = std::make_unique<TimePeriodSettings>(nullptr);
        for (const auto& [box, ticked] : testCase.clicks) {
            toggle(part<wxCheckBox>(fresh.get(), box), ticked);
        }
        EXPECT_EQ(part<wxCheckBox>(fresh.get(), Names::steadyState)->IsChecked(),
                  testCase.steadyShown);
        EXPECT_EQ(part<wxCheckBox>(fresh.get(), Names::transient)->IsChecked(),
                  testCase.transientShown);
        EXPECT_EQ(fresh->stateWord, testCase.stateWord);
    }
}

TEST_F(TimePeriodSettingsTest, OkGivesTheTypedLengthsAndTheState) {
    int shown = 0;
    // The expectation answers the modal run: it types both lengths, ticks "Transient", clicks
    // "Ok", and hands back the dialog's own return code as ShowModal's result.
    wxTEST_DIALOG(shown = dialog->ShowModal(),
                  ExpectDialog<TimePeriodSettings>([](TimePeriodSettings* answered) {
                      part<wxTextCtrl>(answered, Names::periodLength)->SetValue(" 365.25");
                      // Exponent form is kept as typed: the getter returns "1e1", not a converted
                      // "10".
                      part<wxTextCtrl>(answered, Names::timeStep)->SetValue("1e1");
                      toggle(part<wxCheckBox>(answered, Names::transient), true);
                      click(part<wxButton>(answered, Names::ok));
                      return answered->GetReturnCode();
                  }));
    EXPECT_EQ(shown, wxID_OK);
    // Blanks around the number are dropped: kept, they would split the stress-period entry.
    EXPECT_EQ(dialog->getPeriodLength(), "365.25");
    EXPECT_EQ(dialog->getTimeStepLength(), "1e1");
    EXPECT_EQ(dialog->stateWord, "Tr");
}

// Both lengths are valid here, so only the missing state can stop "Ok".
TEST_F(TimePeriodSettingsTest, OkWithoutStateAsksForOneAndStaysOpen) {
    part<wxTextCtrl>(dialog.get(), Names::periodLength)->SetValue("30");
    part<wxTextCtrl>(dialog.get(), Names::timeStep)->SetValue("1");
    wxString message;
    // The message box is caught into `message` instead of being shown.
    wxTEST_DIALOG(click(part<wxButton>(dialog.get(), Names::ok)), ExpectMessageBox(&message));
    EXPECT_EQ(message, "Please set Steady State or Transient");
    // A return code still 0 shows the click did not end the dialog.
    EXPECT_EQ(dialog->GetReturnCode(), 0) << "the dialog must not have ended";
    // Lengths are only stored once "Ok" is accepted.
    EXPECT_TRUE(dialog->getPeriodLength().empty());

    // Once a state is ticked, the same "Ok" is accepted.
    toggle(part<wxCheckBox>(dialog.get(), Names::steadyState), true);
    // The second click on the same dialog needs no message box expectation, since it is accepted.
    click(part<wxButton>(dialog.get(), Names::ok));
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->getPeriodLength(), "30");
    EXPECT_EQ(dialog->getTimeStepLength(), "1");
    EXPECT_EQ(dialog->stateWord, "Ss");
}

// A length that is not a number greater than zero keeps the dialog open and is explained
// under its own field; the other field's line stays empty.
TEST_F(TimePeriodSettingsTest, RefusesLengthsThatAreNotPositiveNumbersBesideTheirField) {
    // Each row gives the two field texts and the text expected under each field; an empty problem
    // means that field's line stays blank.
    struct Case {
        const char* name;
        const char* period;
        const char* step;
        const char* periodProblem;
        const char* stepProblem;
    };
    // "empty" holds only blanks, which count as no length once trimmed. "1e999" is too large to be
    // a number. "5 d" has text after the number and is refused even though outer blanks are
    // dropped.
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
        part<wxTextCtrl>(&fresh, Names::periodLength)->SetValue(c.period);
        part<wxTextCtrl>(&fresh, Names::timeStep)->SetValue(c.step);
        // A state is ticked so that only the lengths can be refused.
        toggle(part<wxCheckBox>(&fresh, Names::transient), true);
        click(part<wxButton>(&fresh, Names::ok)); // no message box: the reason is in the dialog
        EXPECT_NE(fresh.GetReturnCode(), wxID_OK);
        EXPECT_TRUE(fresh.getPeriodLength().empty());
        EXPECT_EQ(fresh.periodLengthProblem->GetLabel(), c.periodProblem);
        EXPECT_EQ(fresh.timeStepLengthProblem->GetLabel(), c.stepProblem);
        // The lines lie under their fields, inside the dialog.
        EXPECT_GT(fresh.periodLengthProblem->GetPosition().y,
                  part<wxTextCtrl>(&fresh, Names::periodLength)->GetPosition().y);
        // The period field lies above the time-step field, so its problem line must fall between
        // the two.
        EXPECT_LT(fresh.periodLengthProblem->GetPosition().y,
                  part<wxTextCtrl>(&fresh, Names::timeStep)->GetPosition().y);
        EXPECT_GT(fresh.timeStepLengthProblem->GetPosition().y,
                  part<wxTextCtrl>(&fresh, Names::timeStep)->GetPosition().y);

        // Corrected, the same dialog accepts and clears the reasons.
        part<wxTextCtrl>(&fresh, Names::periodLength)->SetValue("30");
        part<wxTextCtrl>(&fresh, Names::timeStep)->SetValue("5");
        click(part<wxButton>(&fresh, Names::ok));
        EXPECT_EQ(fresh.GetReturnCode(), wxID_OK);
        EXPECT_TRUE(fresh.periodLengthProblem->GetLabel().empty());
        EXPECT_TRUE(fresh.timeStepLengthProblem->GetLabel().empty());
    }
}

TEST_F(TimePeriodSettingsTest, CloseBoxCancelsAndAnswersNoLengths) {
    part<wxTextCtrl>(dialog.get(), Names::periodLength)->SetValue("30");
    toggle(part<wxCheckBox>(dialog.get(), Names::steadyState), true);
    // Closing without "Ok" ends with wxID_CANCEL, and the typed "30" is not stored.
    dialog->Close();
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
    EXPECT_TRUE(dialog->getPeriodLength().empty());
    EXPECT_TRUE(dialog->getTimeStepLength().empty());
}

// Real modal runs: "Ok" and the close box each end the loop with their code, and the dialog
// survives until its owner disposes of it.
TEST_F(TimePeriodSettingsTest, ModalRunEndsWithOkOrCancelAndLeavesTheDialogToItsCaller) {
    // Real modal dialogs are allowed only while this guard is in scope.
    veldra::test::AllowRealModalDialogs realModalRun;
    // Queued to run once ShowModal's event loop is working. ChangeValue sets the text without
    // sending a text-change event.
    wxTheApp->CallAfter([this] {
        part<wxTextCtrl>(dialog.get(), Names::periodLength)->ChangeValue("30");
        part<wxTextCtrl>(dialog.get(), Names::timeStep)->ChangeValue("1");
        toggle(part<wxCheckBox>(dialog.get(), Names::steadyState), true);
        click(part<wxButton>(dialog.get(), Names::ok));
    });
    // ShowModal returns only when the queued "Ok" ends the loop.
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    // The loop is over, but the dialog still exists and keeps its answers.
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(dialog->getPeriodLength(), "30");

    auto closed = std::make_unique<TimePeriodSettings>(nullptr);
    // `closed` is captured by reference and outlives the loop that runs the call.
    wxTheApp->CallAfter([&closed] { closed->Close(); });
    EXPECT_EQ(closed->ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(closed->IsModal());
}

} // namespace
