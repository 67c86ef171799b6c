// The one place that reports an exception which escaped an event handler.
#include "ui/handler_failure.h"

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

void reportHandlerFailure() {
    showMessage(wxString::FromUTF8(
        "The action could not be completed: " + describeCurrentException() + "."));
}
