/*
 * The names by which test drivers find the main window's notebook pages and the controls on them,
 * grouped in one struct per page, plus one struct for each dialog the pages open. Tab fields are
 * matched exactly against notebook labels, and control fields against window names. Control
 * lookups search only below a page or dialog, so a name needs to be unique only within its own
 * window. That is why several structs can share "saveToModflow" or "layerCount". All members are
 * static constexpr C-string constants, so a struct is used only as a namespace for names and is
 * never instantiated.
 */
#pragma once

// The notebook's tab labels and the window names of each page's controls, and those of the
// dialogs the pages open: the one table the drivers and the tests find them by. A page
// control's name says what it is for on its page and is unique within its page; several pages
// have a "saveToModflow" button, for instance.

namespace veldra::test {

// Names on the page that holds layer surfaces and stress periods, with their units.
struct DiscretizationControls {
    // Compared with == against each notebook page text, so case, spacing and punctuation must
    // match the label exactly.
    static constexpr const char* tab = "Discretization";
    static constexpr const char* spaceCaption = "spaceCaption";
    static constexpr const char* surfacesTopLabel = "surfacesTopLabel";
    static constexpr const char* surfacesBottomLabel = "surfacesBottomLabel";
    // The list whose entries DiscretizationPage::surfaces() reads as a wxListBox.
    static constexpr const char* layerSurfaces = "layerSurfaces";
    static constexpr const char* insertSurface = "insertSurface";
    static constexpr const char* deleteSurfaces = "deleteSurfaces";
    static constexpr const char* lengthUnitLabel = "lengthUnitLabel";
    // Looked up as a wxChoice by chooseLengthUnit(), which fails the test if no item has the
    // requested text.
    static constexpr const char* lengthUnit = "lengthUnit";
    static constexpr const char* timeCaption = "timeCaption";
    static constexpr const char* periodsStartLabel = "periodsStartLabel";
    static constexpr const char* periodsEndLabel = "periodsEndLabel";
    // The list DiscretizationPage::periods() reads; its entries come from the stress period dialog
    // below.
    static constexpr const char* stressPeriods = "stressPeriods";
    static constexpr const char* insertPeriod = "insertPeriod";
    static constexpr const char* deletePeriods = "deletePeriods";
    static constexpr const char* timeUnitLabel = "timeUnitLabel";
    static constexpr const char* timeUnit = "timeUnit";
    static constexpr const char* showStructure = "showStructure";
    // The same name appears on other pages; the page driver finds the right button because its
    // search starts at this page.
    static constexpr const char* saveToModflow = "saveToModflow";
};

// Each of the four columns has its list, its caption (the list's name + "Caption") and its
// Insert and Delete buttons.
struct ParametersControls {
    // Holds the four parameter columns plus the averaging and vertical value controls.
    static constexpr const char* tab = "Parameters";
    // A column's list name is also the key parameterColumn() in page_driver.cpp matches to find
    // the column's Insert and Delete buttons.
    static constexpr const char* horizontalConductivity = "horizontalConductivity";
    static constexpr const char* horizontalConductivityCaption = "horizontalConductivityCaption";
    static constexpr const char* insertHorizontalConductivity = "insertHorizontalConductivity";
    static constexpr const char* deleteHorizontalConductivity = "deleteHorizontalConductivity";
    static constexpr const char* verticalConductivity = "verticalConductivity";
    static constexpr const char* verticalConductivityCaption = "verticalConductivityCaption";
    static constexpr const char* insertVerticalConductivity = "insertVerticalConductivity";
    static constexpr const char* deleteVerticalConductivity = "deleteVerticalConductivity";
    static constexpr const char* specificStorage = "specificStorage";
    static constexpr const char* specificStorageCaption = "specificStorageCaption";
    static constexpr const char* insertSpecificStorage = "insertSpecificStorage";
    static constexpr const char* deleteSpecificStorage = "deleteSpecificStorage";
    static constexpr const char* specificYield = "specificYield";
    static constexpr const char* specificYieldCaption = "specificYieldCaption";
    static constexpr const char* insertSpecificYield = "insertSpecificYield";
    static constexpr const char* deleteSpecificYield = "deleteSpecificYield";
    // The averaging options that follow are candidates for chooseOption(), which looks them up as
    // radio buttons.
    static constexpr const char* averagingFrame = "averagingFrame";
    static constexpr const char* harmonicMean = "harmonicMean";
    static constexpr const char* logarithmicMean = "logarithmicMean";
    static constexpr const char* arithmeticAndLogMean = "arithmeticAndLogMean";
    static constexpr const char* verticalMeaningFrame = "verticalMeaningFrame";
    static constexpr const char* verticalValues = "verticalValues";
    static constexpr const char* horizontalToVerticalRatio = "horizontalToVerticalRatio";
    // Shared by name with the Boundary Conditions page; each page's driver resolves it only among
    // its own controls.
    static constexpr const char* layerCount = "layerCount";
    static constexpr const char* layerCountLabel = "layerCountLabel";
    static constexpr const char* saveToModflow = "saveToModflow";
};

struct BoundaryConditionsControls {
    // The label contains a space, and it must be given with the space to match.
    static constexpr const char* tab = "Boundary Conditions";
    static constexpr const char* boundaryGridsCaption = "boundaryGridsCaption";
    static constexpr const char* boundaryGrids = "boundaryGrids";
    static constexpr const char* boundaryGridsTopLabel = "boundaryGridsTopLabel";
    static constexpr const char* boundaryGridsBottomLabel = "boundaryGridsBottomLabel";
    static constexpr const char* insertBoundaryGrid = "insertBoundaryGrid";
    static constexpr const char* deleteBoundaryGrids = "deleteBoundaryGrids";
    static constexpr const char* initialHeadsCaption = "initialHeadsCaption";
    static constexpr const char* initialHeads = "initialHeads";
    static constexpr const char* initialHeadsTopLabel = "initialHeadsTopLabel";
    static constexpr const char* initialHeadsBottomLabel = "initialHeadsBottomLabel";
    static constexpr const char* insertInitialHeads = "insertInitialHeads";
    static constexpr const char* deleteInitialHeads = "deleteInitialHeads";
    static constexpr const char* layerCount = "layerCount";
    static constexpr const char* layerCountLabel = "layerCountLabel";
    static constexpr const char* saveToModflow = "saveToModflow";
};

struct RechargeWellsControls {
    // The "+" is part of the tab label and must be kept for the exact match.
    static constexpr const char* tab = "Recharge+Wells";
    static constexpr const char* rechargeCaption = "rechargeCaption";
    static constexpr const char* recharge = "recharge";
    static constexpr const char* rechargeStartLabel = "rechargeStartLabel";
    static constexpr const char* rechargeEndLabel = "rechargeEndLabel";
    static constexpr const char* insertRecharge = "insertRecharge";
    static constexpr const char* deleteRecharge = "deleteRecharge";
    static constexpr const char* rechargeUnitLabel = "rechargeUnitLabel";
    static constexpr const char* rechargeUnit = "rechargeUnit";
    static constexpr const char* wellsCaption = "wellsCaption";
    // Plural, unlike its Insert button insertWellList, because each entry is one well list file.
    static constexpr const char* wellLists = "wellLists";
    static constexpr const char* wellsStartLabel = "wellsStartLabel";
    static constexpr const char* wellsEndLabel = "wellsEndLabel";
    static constexpr const char* insertWellList = "insertWellList";
    static constexpr const char* deleteWellLists = "deleteWellLists";
    static constexpr const char* dischargeUnitLabel = "dischargeUnitLabel";
    static constexpr const char* dischargeUnit = "dischargeUnit";
    static constexpr const char* periodCount = "periodCount";
    static constexpr const char* periodCountLabel = "periodCountLabel";
    static constexpr const char* saveToModflow = "saveToModflow";
};

struct OutputControlControls {
    // Names on the page that chooses which periods and layers get saved.
    static constexpr const char* tab = "Output Control";
    static constexpr const char* savedPeriodsCaption = "savedPeriodsCaption";
    static constexpr const char* savedPeriods = "savedPeriods";
    // Pressing it opens a multi-choice dialog, which OutputControlPage answers with 0-based
    // positions.
    static constexpr const char* addSavedPeriods = "addSavedPeriods";
    // Ticked through tick(), which looks it up as a wxCheckBox.
    static constexpr const char* saveAllPeriods = "saveAllPeriods";
    static constexpr const char* savedLayersCaption = "savedLayersCaption";
    static constexpr const char* savedLayers = "savedLayers";
    static constexpr const char* addSavedLayers = "addSavedLayers";
    static constexpr const char* saveAllLayers = "saveAllLayers";
    static constexpr const char* saveToModflow = "saveToModflow";
};

struct ProofExportControls {
    // The page holding the solver settings and the run and transfer buttons.
    static constexpr const char* tab = "Proof+Export";
    static constexpr const char* outerIterationsLabel = "outerIterationsLabel";
    // typeSolverSettings() fills the four fields outerIterations, innerIterations, headChange and
    // residual in that order, as wxTextCtrl fields.
    static constexpr const char* outerIterations = "outerIterations";
    static constexpr const char* innerIterationsLabel = "innerIterationsLabel";
    static constexpr const char* innerIterations = "innerIterations";
    static constexpr const char* headChangeLabel = "headChangeLabel";
    static constexpr const char* headChange = "headChange";
    static constexpr const char* headChangeUnit = "headChangeUnit";
    static constexpr const char* residualLabel = "residualLabel";
    static constexpr const char* residual = "residual";
    static constexpr const char* residualUnit = "residualUnit";
    // Opens a RunReportDialog, which ProofExportPage::saveAndRun() expects and closes.
    static constexpr const char* saveAndRun = "saveAndRun";
    // Opens a TransferSummaryDialog, whose headline transferToGis() returns.
    static constexpr const char* transferToGis = "transferToGis";
};

// The three pages that later versions fill; each holds one line saying what it is kept for.
struct ReservedPages {
    // Only tab labels, usable with pageWithTab(); no control names are listed for these pages.
    static constexpr const char* modpath = "Modpath";
    static constexpr const char* solver = "Solver";
    static constexpr const char* obsPoints = "Obs-Points";
};

// The stress period dialog (TimePeriodSettings).
struct StressPeriodDialogControls {
    // The dialog keeps its own naming style, so these names look unlike the page names; lookups
    // start at the dialog window.
    static constexpr const char* periodLengthLabel = "WxStaticTextStressPeriodLength";
    static constexpr const char* periodLength = "WxEditLengthStressPeriod";
    static constexpr const char* timeStepLabel = "WxStaticTextTimeStepLength";
    static constexpr const char* timeStep = "WxEditTimeStepLength";
    static constexpr const char* steadyState = "WxCheckBoxSteadyState";
    static constexpr const char* transient = "WxCheckBoxTransient";
    // The button that accepts the stress period.
    static constexpr const char* ok = "WxButtonSetStressPeriod";
};

// The parameter dialog (paramSetting), which the Parameters and Recharge+Wells pages open.
struct ParameterDialogControls {
    // These names are looked up below the parameter dialog window, not below a page.
    static constexpr const char* constantBox = "WxCheckBoxParamSetConst";
    static constexpr const char* constantCaption = "WxStaticTextParamConstValue";
    static constexpr const char* constant = "WxEditParamSetConstValue";
    static constexpr const char* fileCaption = "WxStaticTextParamDistriFile";
    static constexpr const char* chooseFile = "WxButtonParamDistriFileChoose";
    // A generic window name; it is found only because the search is limited to the parameter
    // dialog.
    static constexpr const char* file = "listBox";
    static constexpr const char* confined = "WxCheckBoxLayerConfined";
    static constexpr const char* convertible = "WxCheckBoxLayerConvertible";
    // The button that accepts the parameter answer.
    static constexpr const char* ok = "WxButtonParamSetting";
};

} // namespace veldra::test
