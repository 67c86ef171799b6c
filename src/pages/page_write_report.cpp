/*
 * Turns a page write's outcome into message boxes, warnings first, and stops at the error so that
 * no confirmation follows a failed write.
 */
#include "pages/page_write_report.h"

#include "app/message_box.h"

bool showPageWrite(const veldra::PageWrite& write) {
    for (const std::string& warning : write.warnings) {
        showMessage(wxString::FromUTF8(warning));
    }
    if (!write.ok()) {
        showMessage(wxString::FromUTF8(write.error));
        return false;
    }
    if (!write.confirmation.empty()) {
        showMessage(wxString::FromUTF8(write.confirmation));
    }
    return true;
}
