// What the page lists show, and that the writers still read the entries behind the labels.
#include "pages/list_entries.h"

#include "support/gui/dialog_answers.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace veldra::test;

namespace {

wxString utf8(const char* text) {
    return wxString::FromUTF8(text);
}

// A file entry reads "name — folder"; the full path is its tooltip and what the writers read.
TEST(ListEntries, FileEntriesShowTheNameFirstAndThePathAsTooltip) {
    FrameHolder frame;
    const DiscretizationPage page(frame.get());
    wxListBox* list = page.control<wxListBox>(DiscretizationControls::layerSurfaces);
    ASSERT_NE(list, nullptr);
    const std::string shortPath = "/data/gis/top.asc";
    const std::string longPath = "/home/hydro/projects/2026/river-valley-model/exports/"
                                 "from-the-gis/version-7/final/layer-bottom-1.asc";
    appendEntry(list, shortPath);
    appendEntry(list, longPath);

    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{shortPath, longPath}));
    EXPECT_EQ(list->GetString(0), utf8("top.asc \u2014 /data/gis"));
    const wxString label = list->GetString(1);
    EXPECT_TRUE(label.StartsWith(utf8("layer-bottom-1.asc \u2014 /home"))) << label;
    // wx shortens with "..." and a folder too narrow for that shows "…".
    EXPECT_TRUE(label.Contains(utf8("\u2026")) || label.Contains("..."))
        << "a long folder is shortened: " << label;
    EXPECT_TRUE(label.EndsWith("final")) << "its end stays: " << label;
    EXPECT_LE(list->GetTextExtent(label).x, list->GetClientSize().x) << label;

    EXPECT_EQ(entryToolTip(list, 1), wxString::FromUTF8(longPath));
    // Selecting an entry puts its full path into the list's tooltip.
    page.selectEntry(DiscretizationControls::layerSurfaces, 1);
    EXPECT_EQ(list->GetToolTipText(), wxString::FromUTF8(longPath));
}

// Wider, the list shows more of the folder; the entries stay as they are.
TEST(ListEntries, LabelsFollowTheWidthOfTheList) {
    FrameHolder frame;
    wxListBox* list =
        RechargeWellsPage(frame.get()).control<wxListBox>(RechargeWellsControls::wellLists);
    ASSERT_NE(list, nullptr);
    const std::string path = "/home/hydro/projects/2026/river-valley-model/exports/"
                             "from-the-gis/version-7/wells/wells-period-1.txt";
    list->SetSize(wxSize(180, 120));
    appendEntry(list, path);
    const wxString narrow = list->GetString(0);
    list->SetSize(wxSize(900, 120));
    wxSizeEvent resized(wxSize(900, 120), list->GetId());
    resized.SetEventObject(list);
    list->ProcessWindowEvent(resized);
    const wxString wide = list->GetString(0);
    EXPECT_LT(narrow.length(), wide.length());
    EXPECT_EQ(wide,
              wxString::FromUTF8("wells-period-1.txt \u2014 " + path.substr(0, path.rfind('/'))));
    EXPECT_EQ(entriesOf(list), std::vector<std::string>{path});
}

struct PeriodCase {
    const char* entry;
    const char* unit;
    const char* label;
};

TEST(ListEntries, StressPeriodsReadInTheChosenTimeUnit) {
    FrameHolder frame;
    const wxListBox* periods =
        DiscretizationPage(frame.get()).control<wxListBox>(DiscretizationControls::stressPeriods);
    ASSERT_NE(periods, nullptr);
    const PeriodCase cases[] = {
        {"30 5 Tr", "days", "30 d \u00b7 6 steps of 5 d \u00b7 transient"},
        {"1 1 Ss", "days", "1 d \u00b7 1 step of 1 d \u00b7 steady state"},
        {"365 30 Tr", "years", "365 a \u00b7 12 steps of 30 a \u00b7 transient"},
        {"3600 60 Ss", "seconds", "3600 s \u00b7 60 steps of 60 s \u00b7 steady state"},
        {"2.5 0.5 Tr", "hours", "2.5 h \u00b7 5 steps of 0.5 h \u00b7 transient"},
        {"10 4 Tr", "minutes", "10 min \u00b7 2 steps of 4 min \u00b7 transient"},
        {"30 5 Tr", "undefined", "30 \u00b7 6 steps of 5 \u00b7 transient"},
        {"30 5 Tr", "", "30 \u00b7 6 steps of 5 \u00b7 transient"},
        // Entries the writers will refuse still show what they hold.
        {"abc 5 Tr", "days", "abc d \u00b7 steps of 5 d \u00b7 transient"},
        {"  ", "days", "  "},
    };
    for (const PeriodCase& c : cases) {
        EXPECT_EQ(entryLabel(*periods, EntryKind::StressPeriod, c.entry, {c.unit, {}}, "", 0),
                  utf8(c.label))
            << c.entry << " in " << c.unit;
    }
}

// Through the page: the dialog's answer is shown in the unit chosen, and choosing another
// unit relabels the periods; the DIS writer reads the entry.
TEST(ListEntries, PeriodListFollowsTheTimeUnitChoice) {
    FrameHolder frame;
    const DiscretizationPage page(frame.get());
    page.insertPeriod("30", "5", "Tr");
    EXPECT_EQ(page.shownEntries(DiscretizationControls::stressPeriods),
              std::vector<wxString>{utf8("30 \u00b7 6 steps of 5 \u00b7 transient")});
    page.chooseTimeUnit("days");
    EXPECT_EQ(page.shownEntries(DiscretizationControls::stressPeriods),
              std::vector<wxString>{utf8("30 d \u00b7 6 steps of 5 d \u00b7 transient")});
    EXPECT_EQ(page.periods(), std::vector<std::string>{"30 5 Tr"});
}

// The parameter lists show constants plainly and files like file lists; the horizontal
// conductivity list adds each layer's type.
TEST(ListEntries, ParameterListsShowConstantsFilesAndLayerTypes) {
    TempDir directory;
    const std::string grid = directory.write("inputs/hk1.asc", "ncols 1\n");
    FrameHolder frame;
    frame->model.disWritten = true;
    frame->model.surfaceCount = 3;
    using Names = ParametersPage::Names;
    const ParametersPage page(frame.get());
    page.insert(Names::horizontalConductivity, {"", grid, "1"});
    page.insert(Names::horizontalConductivity, {"2.5e-4", "", "0"});
    page.insert(Names::verticalConductivity, {"1e-5", "", ""});

    const std::vector<wxString> horizontal = page.shownEntries(Names::horizontalConductivity);
    ASSERT_EQ(horizontal.size(), 2u);
    EXPECT_TRUE(horizontal[0].StartsWith(utf8("hk1.asc \u2014 "))) << horizontal[0];
    EXPECT_TRUE(horizontal[0].EndsWith(utf8(" \u00b7 Convertible"))) << horizontal[0];
    EXPECT_EQ(horizontal[1], utf8("constant 2.5e-4 \u00b7 Confined"));
    EXPECT_EQ(page.shownEntries(Names::verticalConductivity),
              std::vector<wxString>{utf8("constant 1e-5")});
    EXPECT_EQ(page.entries(Names::horizontalConductivity),
              (std::vector<std::string>{grid, "CONSTANT 2.5e-4"}));
    EXPECT_EQ(entryToolTip(page.control<wxListBox>(Names::horizontalConductivity), 0),
              wxString::FromUTF8(grid));

    // Delete forgets the layer types with the entries.
    page.deleteEntries(Names::horizontalConductivity);
    page.insert(Names::horizontalConductivity, {"3", "", "0"});
    EXPECT_EQ(page.shownEntries(Names::horizontalConductivity).at(0),
              utf8("constant 3 \u00b7 Confined"));
}

// Entries added with no display set (for instance by a list the pages do not label) are shown
// and read as they are.
TEST(ListEntries, PlainListsShowTheirEntries) {
    FrameHolder frame;
    const OutputControlPage page(frame.get());
    page.appendEntry(OutputControlControls::savedLayers, "2");
    EXPECT_EQ(page.shownEntries(OutputControlControls::savedLayers), std::vector<wxString>{"2"});
    EXPECT_EQ(page.entries(OutputControlControls::savedLayers), std::vector<std::string>{"2"});
    EXPECT_EQ(layerTypeNotes("10 00 11 "),
              (std::vector<std::string>{"Convertible", "Confined", "Convertible"}));
    EXPECT_TRUE(layerTypeNotes("").empty());
}

} // namespace
