// The answering pieces of the GUI test support, each against the real wx dialog it answers.

#include "support/gui/gui_test_support.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <wx/sizer.h>

#include <fstream>

using namespace veldra::test;

namespace {

wxFileDialog* newChooser(long style) {
    return new wxFileDialog(nullptr, wxT("Choose a file"), wxEmptyString, wxEmptyString, wxT("*.*"),
                            style);
}

TEST(GuiTestSupport, ExpectFileChosenSelectsAnExistingFile) {
    TempDir directory;
    const auto file = directory.path() / "grün grid.asc";
    std::ofstream(file) << "ncols 1\n";
    std::unique_ptr<wxFileDialog> chooser(newChooser(wxFD_OPEN));
    std::optional<std::string> chosen;
    wxTEST_DIALOG(chosen = chooseFile(*chooser), ExpectFileChosen(file.string()));
    EXPECT_EQ(chosen, file.string());
}

TEST(GuiTestSupport, ExpectFileChosenTypesANewNameIntoASaveChooser) {
    TempDir directory;
    const auto project = directory.path() / "new project";
    std::unique_ptr<wxFileDialog> chooser(newChooser(wxFD_SAVE));
    std::optional<std::string> chosen;
    wxTEST_DIALOG(chosen = chooseFile(*chooser), ExpectFileChosen(project.string()));
    EXPECT_EQ(chosen, project.string());
}

TEST(GuiTestSupport, ExpectFileCancelledGivesNothing) {
    std::unique_ptr<wxFileDialog> chooser(newChooser(wxFD_OPEN));
    std::optional<std::string> chosen = "stale";
    wxString message;
    wxTEST_DIALOG(chosen = chooseFile(*chooser), ExpectFileCancelled(&message));
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_EQ(message, wxT("Choose a file"));
}

TEST(GuiTestSupport, ExpectMultiChoiceChoosesAndCancels) {
    const wxString choices[] = {wxT("1"), wxT("2"), wxT("3")};
    wxMultiChoiceDialog dialog(nullptr, wxT("Layers"), wxT("Choose"), 3, choices);

    wxArrayInt wanted;
    wanted.Add(0);
    wanted.Add(2);
    wxArrayString offered;
    int result = 0;
    wxTEST_DIALOG(result = dialog.ShowModal(), ExpectMultiChoice(wanted, &offered));
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetSelections(), wanted);
    EXPECT_EQ(offered, wxArrayString(3, choices));

    wxTEST_DIALOG(result = dialog.ShowModal(), ExpectMultiChoice::Cancelled());
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST(GuiTestSupport, ExpectMessageBoxRecordsTheText) {
    wxString text;
    wxTEST_DIALOG(showMessage(wxT("Modflow file exported")), ExpectMessageBox(&text));
    EXPECT_EQ(text, wxT("Modflow file exported"));
}

// A dialog of the program's own kind: a text field and an OK button that ends it.
class NameDialog : public wxDialog {
public:
    NameDialog() : wxDialog(nullptr, wxID_ANY, wxT("Name")) {
        name = new wxTextCtrl(this, wxID_ANY);
        ok = new wxButton(this, wxID_ANY, wxT("Ok"));
        ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            accepted = name->GetValue();
            if (IsModal()) {
                EndModal(wxID_OK);
            }
        });
    }
    wxTextCtrl* name;
    wxButton* ok;
    wxString accepted;
};

TEST(GuiTestSupport, ExpectDialogAnswersACustomDialog) {
    NameDialog dialog;
    int result = 0;
    wxTEST_DIALOG(result = dialog.ShowModal(), ExpectDialog<NameDialog>([](NameDialog* shown) {
                      shown->name->SetValue(wxT("m³/d"));
                      click(shown->ok);
                      return wxID_OK;
                  }));
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.accepted, wxT("m³/d"));
}

} // namespace
