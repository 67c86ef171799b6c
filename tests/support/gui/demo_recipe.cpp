#include "support/gui/demo_recipe.h"

#include "dialogs/run_report_dialog.h"
#include "dialogs/transfer_summary_dialog.h"
#include "support/gui/dialog_answers.h"
#include "support/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <string>

namespace veldra::test {

namespace {

namespace fs = std::filesystem;

void expectMessage(wxWindow* button, const wxString& expected) {
    wxString text;
    wxTEST_DIALOG(click(button), ExpectMessageBox(&text));
    EXPECT_EQ(text, expected);
}

void insertParameter(wxWindow* button, const ParameterAnswer& answer) {
    wxTEST_DIALOG(click(button), answerParameter(answer));
}

} // namespace

void enterDemoRecipe(gui2Frm* frame, const fs::path& inputs) {
    const auto input = [&inputs](const char* name) { return (inputs / name).string(); };

    for (const char* surface : {"top.asc", "bottom1.asc", "bottom2.asc"}) {
        wxTEST_DIALOG(click(frame->WxButtonInsertLayerBottom), ExpectFileChosen(input(surface)));
    }
    wxTEST_DIALOG(click(frame->WxButtonInsertPeriod), answerStressPeriod("1", "1", "Ss"));
    wxTEST_DIALOG(click(frame->WxButtonInsertPeriod), answerStressPeriod("30", "5", "Tr"));
    frame->WxChoiceLengthUnit->SetSelection(2); // meters
    frame->WxChoiceTimeUnits->SetSelection(4);  // days
    expectMessage(frame->WxButtonSaveDisFile, "Modflow file exported");

    insertParameter(frame->WxButtonInsertHorConduct, {"", input("hk1.asc"), "1"});
    insertParameter(frame->WxButtonInsertHorConduct, {"2.5e-4", "", "0"});
    insertParameter(frame->WxButtonInsertVertConduct, {"1e-5", "", ""});
    insertParameter(frame->WxButtonInsertVertConduct, {"2.5e-5", "", ""});
    insertParameter(frame->WxButtonInsertSpecStorage, {"1e-5", "", ""});
    insertParameter(frame->WxButtonInsertSpecStorage, {"1e-5", "", ""});
    insertParameter(frame->WxButtonInsertSpecYield, {"0.15", "", ""});
    insertParameter(frame->WxButtonInsertSpecYield, {"0.1", "", ""});
    select(frame->WxRadioButtonHarmonicMean);
    select(frame->WxRadioButtonVertValues);
    expectMessage(frame->WxButtonSaveParametersModflow, "Modflow file exported");

    for (int layer = 0; layer < 2; ++layer) {
        wxTEST_DIALOG(click(frame->WxButtonInsertBoundaryCond),
                      ExpectFileChosen(input("ibound.asc")));
        wxTEST_DIALOG(click(frame->WxButtonInsertInitialHeads),
                      ExpectFileChosen(input("heads0.asc")));
    }
    expectMessage(frame->WxButtonSaveBoundaryCondInitialHeads, "Modflow file exported");

    insertParameter(frame->WxButtonRechInsert, {"", input("recharge1.asc"), ""});
    insertParameter(frame->WxButtonRechInsert, {"150", "", ""});
    frame->WxChoiceRechUnits->SetSelection(0); // mm/a
    for (const char* wells : {"wells1.txt", "wells2.txt"}) {
        wxTEST_DIALOG(click(frame->WxButtonWellsInsert), ExpectFileChosen(input(wells)));
    }
    frame->WxChoiceDischargUnits->SetSelection(0); // m³/d
    expectMessage(frame->WxButtonRechWellsSaveModflow, "All files exported");

    toggle(frame->WxCheckBoxSaveResAllStressPeriods, true);
    toggle(frame->WxCheckBoxSaveResAllLayers, true);
    expectMessage(frame->WxButtonSaveOutputControl, ".oc file exported");

    frame->WxEditOuterIter->SetValue("100");
    frame->WxEditInnerIterations->SetValue("30");
    frame->WxEditHeadChangeCrit->SetValue("0.0001");
    frame->WxEditResidualCrit->SetValue("0.001");
}

wxString runAndReadReport(gui2Frm* frame) {
    wxString text;
    wxTEST_DIALOG(click(frame->WxButtonSaveRunModflow),
                  ExpectDialog<RunReportDialog>([&text](RunReportDialog* report) {
                      text = report->reportText();
                      return wxID_OK;
                  }));
    return text;
}

wxString transferAndReadSummary(gui2Frm* frame) {
    wxString headline;
    wxTEST_DIALOG(click(frame->WxButtonTransferToGIS),
                  ExpectDialog<TransferSummaryDialog>([&headline](TransferSummaryDialog* summary) {
                      headline = summary->headline();
                      return wxID_OK;
                  }));
    return headline;
}

} // namespace veldra::test
