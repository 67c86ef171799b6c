/*
 * Turns a finished run and its parsed list file into one HTML page and shows it in a resizable
 * dialog. runReportHtml stacks the sections in a fixed order: first the outcome heading with any
 * failure reason and last printed lines, then a table of engine, wall time and list file. After
 * that comes either the reason the list file could not be read, or the time-step table and the
 * last volumetric budget. Every piece of outside text passes through escaped so it cannot break
 * the markup. The dialog renders the page once when it is built.
 */
#include "dialogs/run_report_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <cstdio>
#include <set>

namespace {

wxString escaped(wxString text) {
    // The ampersand must be replaced first; if it came later, it would also turn the entities
    // added for < and > into &amp;lt; and &amp;gt;.
    text.Replace(wxT("&"), wxT("&amp;"));
    text.Replace(wxT("<"), wxT("&lt;"));
    text.Replace(wxT(">"), wxT("&gt;"));
    return text;
}

wxString fromUtf8(const std::string& text) {
    return escaped(wxString::FromUTF8(text));
}

// A budget amount as the list file prints it: four decimals, E form for small or huge ones.
wxString amount(double value) {
    char buffer[64];
    const double magnitude = value < 0 ? -value : value;
    // Zero and magnitudes from 0.1 up to just below 1e12 print in fixed form, the rest in E form:
    // 12.5 gives 12.5000, 0.05 gives 5.0000E-02 and -3e13 gives -3.0000E+13.
    if (value == 0.0 || (magnitude >= 0.1 && magnitude < 1e12)) {
        std::snprintf(buffer, sizeof buffer, "%.4f", value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.4E", value);
    }
    return wxString::FromAscii(buffer);
}

wxString cell(const wxString& text, bool right = false) {
    return (right ? wxT("<td align=\"right\">") : wxT("<td>")) + text + wxT("</td>");
}

wxString headCell(const wxString& text) {
    return wxT("<th>") + text + wxT("</th>");
}

wxString failureSection(const RunReportContent& content) {
    if (content.run.ok()) {
        return wxT("<h2>The run ended normally</h2>");
    }
    wxString html = wxT("<h2><font color=\"#b00000\">The run failed</font></h2><p>");
    // The first line of the description is the reason; its last lines follow in a block.
    const std::string description = veldra::describeRunFailure(content.run);
    // When the marker is absent, find returns npos and substr keeps the whole description, so the
    // paragraph still shows the full text.
    const std::size_t lastLines = description.find("\nIts last lines:\n");
    html += fromUtf8(description.substr(0, lastLines)) + wxT("</p>");
    if (!content.run.lastLines.empty()) {
        html += wxT("<p>The last lines it printed:</p><pre>");
        for (const std::string& line : content.run.lastLines) {
            html += fromUtf8(line) + wxT("\n");
        }
        html += wxT("</pre>");
    }
    return html;
}

wxString runFacts(const RunReportContent& content) {
    wxString html = wxT("<table cellpadding=\"2\">");
    html += wxT("<tr>") + cell(wxT("<b>Engine</b>")) +
            cell(escaped(engineDescription(content.run.engine))) + wxT("</tr>");
    html += wxT("<tr>") + cell(wxT("<b>Wall time</b>")) +
            cell(wxString::Format(wxT("%.2f s"), content.run.elapsedSeconds)) + wxT("</tr>");
    html += wxT("<tr>") + cell(wxT("<b>List file</b>")) +
            cell(fromUtf8(content.listFile.string())) + wxT("</tr>");
    html += wxT("</table>");
    return html;
}

wxString optionalInteger(const std::optional<int>& value) {
    // A missing value shows as a dash instead of a number; stepTable adds a note when iteration
    // counts are missing.
    return value ? wxString::Format(wxT("%d"), *value) : wxString::FromUTF8("\u2014");
}

wxString optionalChange(const std::optional<double>& value) {
    return value ? wxString::Format(wxT("%.4E"), *value) : wxString::FromUTF8("\u2014");
}

wxString stepTable(const veldra::ListFileReport& list) {
    if (list.steps.empty()) {
        return wxT("<p>The list file names no time step.</p>");
    }
    wxString html = wxT("<h3>Time steps</h3><table border=\"1\" cellpadding=\"3\" "
                        "cellspacing=\"0\"><tr>");
    html += headCell(wxT("Stress period")) + headCell(wxT("Time step")) +
            headCell(wxT("Outer iterations")) + headCell(wxT("Largest head change [m]")) +
            headCell(wxT("Converged")) + wxT("</tr>");
    bool countsMissing = false;
    for (const veldra::StepSummary& step : list.steps) {
        // Once one step lacks an iteration count the flag stays set, and the note appears once,
        // after the table.
        countsMissing = countsMissing || !step.outerIterations;
        html += wxT("<tr>") + cell(wxString::Format(wxT("%d"), step.period), true) +
                cell(wxString::Format(wxT("%d"), step.step), true) +
                cell(optionalInteger(step.outerIterations), true) +
                cell(optionalChange(step.largestHeadChange), true) +
                cell(step.converged ? wxString(wxT("yes"))
                                    : wxString(wxT("<font color=\"#b00000\"><b>no</b></font>"))) +
                wxT("</tr>");
    }
    html += wxT("</table>");
    if (countsMissing) {
        html += wxString::FromUTF8(
            "<p><i>\u2014: not in the list file. MODFLOW-2005 prints its iteration counts only "
            "when the PCG file asks for a solver printout, which VELDRA's does not.</i></p>");
    }
    return html;
}

wxString budgetTable(const veldra::BudgetBlock& budget) {
    wxString html = wxString::Format(
        wxT("<h3>Volumetric budget at the end of time step %d of stress period %d</h3>"),
        budget.step, budget.period);
    html += wxT("<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\"><tr>");
    html += headCell(wxT("")) + headCell(wxString::FromUTF8("In, cumulative [m\u00b3]")) +
            headCell(wxString::FromUTF8("In, rate [m\u00b3/s]")) +
            headCell(wxString::FromUTF8("Out, cumulative [m\u00b3]")) +
            headCell(wxString::FromUTF8("Out, rate [m\u00b3/s]")) + wxT("</tr>");
    // Every component, in the order the list file names them, with its in and out amounts.
    std::vector<std::string> names;
    // Names are collected from the in side and then the out side; the set drops repeats while the
    // vector keeps first-seen order. With in STORAGE, WELLS and out STORAGE, DRAINS, the rows are
    // STORAGE, WELLS, DRAINS, and the out cells of WELLS stay blank.
    std::set<std::string> seen;
    for (const auto* side : {&budget.in, &budget.out}) {
        for (const veldra::BudgetAmount& a : *side) {
            if (seen.insert(a.name).second) {
                names.push_back(a.name);
            }
        }
    }
    // Returns the first amount with that name on the given side, or nullptr when that side lacks
    // it.
    const auto find = [](const std::vector<veldra::BudgetAmount>& side,
                         const std::string& name) -> const veldra::BudgetAmount* {
        for (const veldra::BudgetAmount& a : side) {
            if (a.name == name) {
                return &a;
            }
        }
        return nullptr;
    };
    for (const std::string& name : names) {
        const veldra::BudgetAmount* in = find(budget.in, name);
        const veldra::BudgetAmount* out = find(budget.out, name);
        html += wxT("<tr>") + cell(fromUtf8(name)) +
                cell(in ? amount(in->cumulative) : wxString(), true) +
                cell(in ? amount(in->rate) : wxString(), true) +
                cell(out ? amount(out->cumulative) : wxString(), true) +
                cell(out ? amount(out->rate) : wxString(), true) + wxT("</tr>");
    }
    // The totals come from the block's own totals, not from summing the rows above.
    html +=
        wxT("<tr>") + cell(wxT("<b>TOTAL</b>")) + cell(amount(budget.totalIn.cumulative), true) +
        cell(amount(budget.totalIn.rate), true) + cell(amount(budget.totalOut.cumulative), true) +
        cell(amount(budget.totalOut.rate), true) + wxT("</tr>");
    html += wxT("</table>");
    // The percent discrepancies are printed with two decimals, while the in minus out amounts use
    // the same format as the table.
    html += wxString::FromUTF8("<p>In \u2212 out: ") + amount(budget.inMinusOut.cumulative) +
            wxString::FromUTF8(" m\u00b3 cumulative, ") + amount(budget.inMinusOut.rate) +
            wxString::FromUTF8(" m\u00b3/s in the last time step. Percent discrepancy: ") +
            wxString::Format(wxT("%.2f"), budget.percentDiscrepancyCumulative) +
            wxT(" % cumulative, ") + wxString::Format(wxT("%.2f"), budget.percentDiscrepancyRate) +
            wxT(" % in the last time step.</p>");
    return html;
}

} // namespace

wxString engineDescription(const std::filesystem::path& engine) {
    // Only the file name is compared, and it must match exactly, so a path ending in mf2005.exe
    // falls through to the plain path.
    const std::string name = engine.filename().string();
    if (name == "mf2005") {
        return wxT("MODFLOW-2005 (") + wxString::FromUTF8(engine.string()) + wxT(")");
    }
    if (name == "veldra-flow") {
        return wxT("veldra-flow, VELDRA's own engine (") + wxString::FromUTF8(engine.string()) +
               wxT(")");
    }
    return wxString::FromUTF8(engine.string());
}

wxString runReportHtml(const RunReportContent& content) {
    wxString html = wxT("<html><body>");
    html += failureSection(content);
    html += runFacts(content);
    // Without a parsed list, the step table and budget are skipped and only the stored problem is
    // shown.
    if (!content.list) {
        html += wxT("<p>The list file could not be read: ") + fromUtf8(content.listProblem) +
                wxT("</p>");
    } else {
        html += stepTable(*content.list);
        if (content.list->budgets.empty()) {
            html += wxT("<p>The list file holds no volumetric budget.</p>");
        } else {
            // Only the last budget block is shown; earlier blocks in the list file are left out.
            html += budgetTable(content.list->budgets.back());
        }
    }
    html += wxT("</body></html>");
    return html;
}

RunReportDialog::RunReportDialog(wxWindow* parent, const RunReportContent& content)
    : wxDialog(parent, wxID_ANY, wxT("Run report"), wxDefaultPosition, wxSize(760, 600),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxT("runReport")) {
    html_ = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO);
    // The page is built once here and the content is not kept, so the report does not change after
    // the dialog opens.
    html_->SetPage(runReportHtml(content));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(html_, 1, wxEXPAND | wxALL, 6);
    // The Close button carries wxID_OK, which wxDialog's standard handling uses to end the dialog;
    // SetEscapeId below makes Escape do the same.
    sizer->Add(new wxButton(this, wxID_OK, wxT("Close")), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizer(sizer);
    SetEscapeId(wxID_OK);
    CentreOnParent();
}
