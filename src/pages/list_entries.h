#pragma once

#include <wx/listbox.h>

#include <string>
#include <vector>

// A page list holds the model's entries (file paths, "CONSTANT <value>", stress periods, saved
// positions). Every page adds and reads entries through these functions only: each item keeps
// its entry as client data, and the list shows a label made for people. The writers and the
// project file read the entries, never the labels.

// What a list's entries are, which decides how they are shown.
enum class EntryKind {
    Text,         // shown as they are
    File,         // a path: "name — folder", the folder middle-ellipsized to fit
    Parameter,    // "CONSTANT <value>" or a distribution file's path
    StressPeriod, // "<length> <step length> <Ss|Tr>": "30 d · 6 steps of 5 d · transient"
};

// How `list` shows its entries; a page sets it once when it builds the list (Text otherwise).
// File entries show their full path as the tooltip of the entry under the mouse or selected.
void showEntriesAs(wxListBox* list, EntryKind kind);

// The entries of a page list, in order, as UTF-8: what the writers read.
std::vector<std::string> entriesOf(const wxListBox* list);

// Appends one entry (UTF-8) to a page list, shown as the list's kind says.
void appendEntry(wxListBox* list, const std::string& entry);

// What a label needs besides its entry: the time unit of the stress periods (a unit choice's
// item, "days"; empty or "undefined" for none) and a note per entry, shown after its label
// (the layer type of a horizontal conductivity entry).
struct EntryContext {
    std::string timeUnit;
    std::vector<std::string> notes;
};

// Makes every label of `list` again from its entries and `context`.
void relabelEntries(wxListBox* list, const EntryContext& context);

// The full text behind the entry at `index`: the path of a file entry, otherwise the entry.
wxString entryToolTip(const wxListBox* list, unsigned int index);

// The label of one entry, for a list `width` pixels wide (0: no ellipsizing).
wxString entryLabel(const wxWindow& list, EntryKind kind, const std::string& entry,
                    const EntryContext& context, const std::string& note, int width);

// The layer type of each horizontal conductivity entry, from the model's layer type tokens
// ("10 00 "): "Convertible" or "Confined".
std::vector<std::string> layerTypeNotes(const std::string& layerTypeTokens);

// Makes `entries` (UTF-8) the entries of a page list, as if they had been appended one by one.
void setEntries(wxListBox* list, const std::vector<std::string>& entries);
