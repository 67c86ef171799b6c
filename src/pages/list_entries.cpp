/*
 * Keeps two forms of each list entry: the entry string itself, held as wxStringClientData on the
 * item, and the label shown, derived from it by the list's kind. The list-wide ListDisplay holds
 * that kind and the last context; it is the window-level client object of wxEvtHandler, apart from
 * the per-item data. appendEntry and setEntries add items with both forms, relabelEntries rebuilds
 * the labels from the stored entries, and entriesOf returns entries, never labels. File and
 * Parameter lists also get tooltips with the full entry, and their labels are rebuilt on resize
 * because labels are shortened to the list's width.
 */
#include "pages/list_entries.h"

#include "model/number_parse.h"

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>

namespace {

// What a list remembers about how it shows its entries, kept as the list's client object.
class ListDisplay : public wxClientData {
public:
    // Text is the kind of any list never passed to showEntriesAs.
    EntryKind kind = EntryKind::Text;
    EntryContext context;
};

const ListDisplay* displayOf(const wxListBox* list) {
    // Qualified with wxEvtHandler:: because wxListBox also has an item-level GetClientObject
    // taking an index.
    return dynamic_cast<const ListDisplay*>(list->wxEvtHandler::GetClientObject());
}

ListDisplay& displayFor(wxListBox* list) {
    // Created on first use and handed to the list, which as a wxEvtHandler owns its client object.
    if (auto* display = dynamic_cast<ListDisplay*>(list->wxEvtHandler::GetClientObject())) {
        return *display;
    }
    auto* display = new ListDisplay;
    list->wxEvtHandler::SetClientObject(display);
    return *display;
}

std::string entryAt(const wxListBox* list, unsigned int index) {
    // Items added without an entry (not through appendEntry) are their own entry.
    if (list->HasClientObjectData()) {
        if (const auto* data =
                dynamic_cast<const wxStringClientData*>(list->GetClientObject(index))) {
            return data->GetData().utf8_string();
        }
    }
    // An item without a stored string is read back as its shown text.
    return list->GetString(index).utf8_string();
}

wxString fromUtf8(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// "name — folder" and `suffix`, the folder shortened in its middle so that the whole fits
// `width`.
wxString fileLabel(const wxWindow& list, const std::string& path, int width,
                   const wxString& suffix) {
    const std::filesystem::path file(path);
    const wxString name = wxString::FromUTF8(file.filename().string());
    const wxString folder = wxString::FromUTF8(file.parent_path().string());
    // A bare name such as "top.asc" has no folder and shows as just the name and suffix.
    if (folder.empty()) {
        return name + suffix;
    }
    const wxString separator = wxString::FromUTF8(" \u2014 ");
    // A width of zero or less, as for a list not yet laid out, gives the full folder.
    if (width <= 0) {
        return name + separator + folder + suffix;
    }
    // Measured like the list draws, without needing the list on screen.
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    dc.SetFont(list.GetFont());
    // Room for the list's borders and its vertical scroll bar.
    const int room = width - 40 - dc.GetTextExtent(name + separator + suffix).x;
    // If even "a…b" does not fit, the folder shrinks to a lone ellipsis.
    if (room < dc.GetTextExtent(wxT("a\u2026b")).x) {
        return name + separator + wxString::FromUTF8("\u2026") + suffix;
    }
    return name + separator + wxControl::Ellipsize(folder, dc, wxELLIPSIZE_MIDDLE, room) + suffix;
}

// The short form of a time unit choice's item: "days" gives "d".
std::string unitAbbreviation(const std::string& unit) {
    if (unit == "seconds")
        return "s";
    if (unit == "minutes")
        return "min";
    if (unit == "hours")
        return "h";
    if (unit == "days")
        return "d";
    if (unit == "years")
        return "a";
    // "undefined" and any other text have no abbreviation, so no unit is shown.
    return {};
}

std::string withUnit(std::string_view amount, const std::string& unit) {
    return unit.empty() ? std::string(amount) : std::string(amount) + " " + unit;
}

// "30 d · 6 steps of 5 d · transient" from "30 5 Tr"; the number of steps is the period
// length over the step length, truncated, as the DIS file gets it.
std::string stressPeriodLabel(const std::string& entry, const std::string& timeUnit) {
    const std::size_t first = entry.find(' ');
    // Fewer than two spaces gives npos here, and the entry is shown unchanged.
    const std::size_t second = first == std::string::npos ? first : entry.find(' ', first + 1);
    if (second == std::string::npos) {
        return entry;
    }
    const std::string_view text(entry);
    const std::string_view length = text.substr(0, first);
    const std::string_view step = text.substr(first + 1, second - first - 1);
    // The state is everything after the second space.
    const std::string_view state = text.substr(second + 1);
    if (length.empty() || step.empty()) {
        return entry;
    }
    const std::string unit = unitAbbreviation(timeUnit);

    std::string label = withUnit(length, unit) + " \u00b7 ";
    const auto periodValue = veldra::parseWholeNumber(length);
    const auto stepValue = veldra::parseWholeNumber(step);
    // A count is shown only for two positive whole numbers whose quotient fits an int: "30 5"
    // gives 6 steps, "7 2" gives 3. Otherwise the label says just "steps of".
    if (periodValue && stepValue && *stepValue > 0 && *periodValue > 0 &&
        *periodValue / *stepValue < std::numeric_limits<int>::max()) {
        const int steps = static_cast<int>(*periodValue / *stepValue);
        label += std::to_string(steps) + (steps == 1 ? " step of " : " steps of ") +
                 withUnit(step, unit);
    } else {
        label += "steps of " + withUnit(step, unit);
    }
    // Any state other than "Ss" or "Tr" adds no state part.
    if (state == "Ss") {
        label += " \u00b7 steady state";
    } else if (state == "Tr") {
        label += " \u00b7 transient";
    }
    return label;
}

void showToolTipOf(wxListBox* list, int index) {
    // HitTest gives wxNOT_FOUND off the items, and the tooltip is then removed.
    if (index == wxNOT_FOUND || static_cast<unsigned int>(index) >= list->GetCount()) {
        list->UnsetToolTip();
        return;
    }
    const wxString tip = entryToolTip(list, static_cast<unsigned int>(index));
    // Set only on a change, so mouse motion within one item leaves the tooltip alone.
    if (list->GetToolTipText() != tip) {
        list->SetToolTip(tip);
    }
}

} // namespace

wxString entryLabel(const wxWindow& list, EntryKind kind, const std::string& entry,
                    const EntryContext& context, const std::string& note, int width) {
    // A note appears after " · ", for example " · Confined".
    const wxString suffix = note.empty() ? wxString() : wxString::FromUTF8(" \u00b7 " + note);
    switch (kind) {
    case EntryKind::Text:
        return wxString::FromUTF8(entry) + suffix;
    case EntryKind::File:
        return fileLabel(list, entry, width, suffix);
    case EntryKind::Parameter:
        // "CONSTANT 5" shows as "constant 5"; 9 is the length of "CONSTANT ".
        if (entry.starts_with("CONSTANT ")) {
            return wxT("constant ") + fromUtf8(std::string_view(entry).substr(9)) + suffix;
        }
        return fileLabel(list, entry, width, suffix);
    case EntryKind::StressPeriod:
        return wxString::FromUTF8(stressPeriodLabel(entry, context.timeUnit)) + suffix;
    }
    // Reached only for a kind value outside the cases above.
    return wxString::FromUTF8(entry) + suffix;
}

void showEntriesAs(wxListBox* list, EntryKind kind) {
    displayFor(list).kind = kind;
    // Only file and parameter labels depend on the width, so only those lists get tooltips and the
    // resize handler.
    if (kind != EntryKind::File && kind != EntryKind::Parameter) {
        return;
    }
    list->Bind(wxEVT_MOTION, [list](wxMouseEvent& event) {
        showToolTipOf(list, list->HitTest(event.GetPosition()));
        event.Skip();
    });
    list->Bind(wxEVT_LISTBOX, [list](wxCommandEvent& event) {
        showToolTipOf(list, list->GetSelection());
        event.Skip();
    });
    // Labels are ellipsized for the list's width: make them again when it changes.
    list->Bind(wxEVT_SIZE, [list](wxSizeEvent& event) {
        if (const ListDisplay* display = displayOf(list); display != nullptr) {
            // Rebuilt with the stored context, so the time unit and notes persist across resizes.
            relabelEntries(list, display->context);
        }
        event.Skip();
    });
}

std::vector<std::string> entriesOf(const wxListBox* list) {
    std::vector<std::string> entries;
    entries.reserve(list->GetCount());
    for (unsigned int i = 0; i < list->GetCount(); ++i) {
        entries.push_back(entryAt(list, i));
    }
    return entries;
}

void appendEntry(wxListBox* list, const std::string& entry) {
    const ListDisplay* display = displayOf(list);
    const EntryKind kind = display != nullptr ? display->kind : EntryKind::Text;
    const EntryContext context = display != nullptr ? display->context : EntryContext{};
    const std::size_t index = list->GetCount();
    // Notes go by position: the entry at index n gets the nth note, if there is one.
    const std::string note = index < context.notes.size() ? context.notes[index] : std::string();
    // The label fits the list's current client width, and the item takes the entry string as its
    // data.
    list->Append(entryLabel(*list, kind, entry, context, note, list->GetClientSize().x),
                 new wxStringClientData(wxString::FromUTF8(entry)));
}

void setEntries(wxListBox* list, const std::vector<std::string>& entries) {
    // Clearing removes the old items and their stored entries.
    list->Clear();
    for (const std::string& entry : entries) {
        appendEntry(list, entry);
    }
}

void relabelEntries(wxListBox* list, const EntryContext& context) {
    ListDisplay& display = displayFor(list);
    // Stored so that later appends and resizes use this context.
    display.context = context;
    const int width = list->GetClientSize().x;
    for (unsigned int i = 0; i < list->GetCount(); ++i) {
        const std::string note = i < context.notes.size() ? context.notes[i] : std::string();
        const wxString label =
            entryLabel(*list, display.kind, entryAt(list, i), context, note, width);
        // Only labels that differ are set.
        if (list->GetString(i) != label) {
            list->SetString(i, label);
        }
    }
}

wxString entryToolTip(const wxListBox* list, unsigned int index) {
    // The tooltip is the full stored entry, which labels may shorten.
    return wxString::FromUTF8(entryAt(list, index));
}

std::vector<std::string> layerTypeNotes(const std::string& layerTypeTokens) {
    std::vector<std::string> notes;
    std::size_t start = 0;
    while ((start = layerTypeTokens.find_first_not_of(' ', start)) != std::string::npos) {
        // Only a token's first character counts: "0 1 3" gives Confined, Convertible, Convertible,
        // and "01" counts as Confined.
        notes.push_back(layerTypeTokens[start] == '0' ? "Confined" : "Convertible");
        // After the last token, find gives npos, and find_first_not_of from npos ends the loop.
        start = layerTypeTokens.find(' ', start);
    }
    return notes;
}
