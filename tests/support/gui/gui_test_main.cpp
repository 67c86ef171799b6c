// Main of the GUI tests: starts wxWidgets without an application object of the program,
// turns wx asserts and unexpected modal dialogs into test failures, and runs the tests.

#include "support/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include "support/core/temporary_directory.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/uilocale.h>

namespace {

void failOnAssert(const wxString& file, int line, const wxString& function,
                  const wxString& condition, const wxString& message) {
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assert in " << function.utf8_string() << ": " << condition.utf8_string() << " "
        << message.utf8_string();
}

// Consulted after every wxTEST_DIALOG hook: a modal dialog that reaches it was not expected.
// Cancelling it keeps the test from hanging on a dialog nobody will close.
class UnexpectedDialogHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        if (veldra::test::AllowRealModalDialogs::active()) {
            return wxID_NONE;
        }
        ADD_FAILURE() << "Unexpected modal dialog \"" << dialog->GetTitle().utf8_string() << "\" ("
                      << dialog->GetClassInfo()->GetClassName() << ")";
        return wxID_CANCEL;
    }
    void Exit(wxDialog* /*dialog*/) override {}
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Test discovery lists the tests at build time, possibly without a display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }

    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start wxWidgets: is there a display?\n");
        return 1;
    }
    wxUILocale::UseDefault();
    wxSetAssertHandler(failOnAssert);

    // The recent-projects list lives in a configuration of the tests' own, never the user's.
    veldra::test::TemporaryDirectory configDirectory;
    delete wxConfigBase::Set(new wxFileConfig(
        wxT("veldra-tests"), wxEmptyString,
        wxString::FromUTF8((configDirectory.path() / "veldra-tests.conf").string()), wxEmptyString,
        wxCONFIG_USE_LOCAL_FILE));

    int result = 0;
    {
        UnexpectedDialogHook unexpectedDialogs;
        unexpectedDialogs.Register();
        result = RUN_ALL_TESTS();
        unexpectedDialogs.Unregister();
    }
    delete wxConfigBase::Set(nullptr);
    wxEntryCleanup();
    return result;
}
