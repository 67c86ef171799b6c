// The one place where an exception that escapes an event handler of the main window is caught.
#include "app/gui2Frm.h"
#include "ui/message_box.h"

#include <exception>
#include <new>
#include <string>

namespace {

std::string describeCurrentException() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "there is not enough memory for it";
    } catch (const std::exception& problem) {
        return problem.what();
    } catch (...) {
        return "an unknown error occurred";
    }
}

} // namespace

bool gui2Frm::ProcessEvent(wxEvent& event) {
    try {
        return wxFrame::ProcessEvent(event);
    } catch (...) {
        // Handlers compute everything before they write or change the model, so an exception
        // leaves both as they were; the user is told, and the program goes on.
        showMessage(wxString::FromUTF8(
            "The action could not be completed: " + describeCurrentException() + "."));
        return true;
    }
}
