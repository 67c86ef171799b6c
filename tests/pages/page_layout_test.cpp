#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using veldra::test::FrameHolder;

namespace {

struct PageCase {
    const char* name;
    const char* tab;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const PageCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class PageLayout : public ::testing::TestWithParam<PageCase> {};

// In the window at its default size every visible control of the page lies inside the page, no
// label is cut off, and no control covers another (a frame holds its radio buttons, nothing else
// overlaps).
TEST_P(PageLayout, FitsTheFixedWindowWithoutOverlapsOrCutLabels) {
    FrameHolder frame;
    EXPECT_EQ(frame->GetSize(), gui2Frm::defaultSize());
    wxWindow* page = veldra::test::pageWithTab(frame.get(), GetParam().tab);
    ASSERT_NE(page, nullptr);
    const wxRect pageRect(wxPoint(0, 0), page->GetSize());
    std::vector<wxWindow*> controls;
    for (wxWindow* child : page->GetChildren()) {
        if (child->IsShown()) {
            controls.push_back(child);
        }
    }
    ASSERT_FALSE(controls.empty());
    for (wxWindow* control : controls) {
        EXPECT_TRUE(pageRect.Contains(control->GetRect()))
            << '"' << control->GetLabel() << "\" lies outside the page";
        if (dynamic_cast<wxStaticText*>(control)) {
            const wxSize text = control->GetTextExtent(control->GetLabel());
            EXPECT_GE(control->GetSize().x, text.x) << '"' << control->GetLabel() << "\" is cut";
            EXPECT_GE(control->GetSize().y, text.y) << '"' << control->GetLabel() << "\" is cut";
        }
    }
    for (std::size_t a = 0; a < controls.size(); ++a) {
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
            const bool frameA = dynamic_cast<wxStaticBox*>(controls[a]) != nullptr;
            const bool frameB = dynamic_cast<wxStaticBox*>(controls[b]) != nullptr;
            if (frameA != frameB) {
                continue;
            }
            EXPECT_FALSE(controls[a]->GetRect().Intersects(controls[b]->GetRect()))
                << '"' << controls[a]->GetLabel() << "\" overlaps \"" << controls[b]->GetLabel()
                << '"';
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLayout,
                         ::testing::Values(PageCase{"Parameters",
                                                    veldra::test::ParametersControls::tab},
                                           PageCase{"BoundaryConditions",
                                                    veldra::test::BoundaryConditionsControls::tab}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
