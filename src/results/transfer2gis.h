#pragma once

#include "input/esri_grid.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the transfer talks to its user: one question before it replaces grids that exist
// already, and a report after each grid written (a progress dialog in the GUI).
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    // Asked once, before anything is written, when some of the grids exist already; false
    // leaves every file as it is.
    virtual bool replaceExisting(const std::vector<std::string>& existingFiles) = 0;
    // After each grid written (or failed); false stops the transfer there.
    virtual bool gridDone(std::size_t done, std::size_t total, const std::string& file) = 0;
};

// A grid the transfer wrote: the positions of its period and layer among the saved ones.
struct WrittenGrid {
    long period = 0;
    long layer = 0;
    std::string path;
};

// Turns the heads MODFLOW saved as text (format 10G11.4) into ESRI ASCII grids, one per saved
// layer of each saved stress period, named mfP<p>L<q>.asc after the positions of the period
// and the layer among the saved ones. The head file is read as fixed fields of eleven
// characters (a negative value in E form fills its field and touches its neighbour); each
// grid holds one row per line, values separated by blanks, behind a header built from the
// model grid. Heads are converted from meters back to the length unit of the layer surfaces
// and keep the four significant digits the head file holds; dry (HDRY) and inactive (HNOFLO)
// cells become the grid's NODATA value.
class transferResults {
public:
    std::string headFilePath;
    std::string outputDirectory;
    double xllcorner = 0.0;
    double yllcorner = 0.0;
    double cellsize = 0.0;
    int ncols = 0;
    int nrows = 0;
    int periodCount = 0;
    int layerCount = 0;
    std::string fileContent;
    // Meters per unit of the layer surfaces and that unit's name, as the DIS file last written
    // fixed them: heads are written divided by the factor.
    double lengthFactor = 1.0;
    std::string lengthUnitName = "undefined";

    // The grids' NODATA value. Not a head in any unit: no water level lies 10^30 units below
    // its datum. (-9999 is not safe: in centimeters it is a head of -99.99 m.)
    static constexpr double kNoDataValue = -1e30;

    // What went wrong before any grid was written (head file missing or too short).
    std::string error;
    // Grids that could not be written, one message each; the others were written.
    std::vector<std::string> writeProblems;
    // The grids written, in the order they were written.
    std::vector<WrittenGrid> written;
    // The user chose not to replace existing grids: nothing was written.
    bool declinedReplacing = false;
    // The user stopped the transfer before every grid was written.
    bool stopped = false;

    explicit transferResults(TransferProgress& progress) : progress_(progress) {}

    void setFile(const std::string& headFile, const std::string& outputDir);
    // Reads the whole head file into fileContent; false (and `error`) when it cannot be read.
    bool getPointsFromFile();
    void setGridParams(long ncols, long nrows, long periodCount, long layerCount, double xllcorner,
                       double yllcorner, double cellsize);
    // The length unit of the layer surfaces: meters per unit and the unit's name.
    void setLengthUnit(double metersPerUnit, const std::string& unitName);
    // Reads every array the counts ask for, asks once whether grids that exist already may be
    // replaced, then writes one grid per array and reports each. False (and `error`) when the
    // head file falls short or holds a field that is not a number; then nothing is written.
    bool analyze_file_content();
    // Writes one result grid. False (and a message in writeProblems) when it could not be
    // written.
    bool writeGridFile(long period, long layer, const veldra::MapGrid& grid);

    // Says which unit the grids' heads are in, for the transfer's summary.
    std::string gridUnitText() const;

    // Lines one array takes in the head file: a row of ncols values takes ceil(ncols / 10).
    long linesPerArray() const;
    // A result grid without values: the model grid's geometry and the NODATA value.
    veldra::MapGrid emptyGrid() const;
    // outputDirectory/mfP<period>L<layer>.asc
    std::string gridFileName(long period, long layer) const;

private:
    // The next array of `lines` from line `next` on, as a result grid in the length unit of
    // the surfaces; advances `next`. Nothing (and `error`) when a field is not a number.
    std::optional<veldra::MapGrid> headGrid(const std::vector<std::string_view>& lines,
                                            std::size_t& next);
    std::string headFileProblem(std::size_t line, std::size_t field, std::string_view text) const;
    // The result grids that exist already.
    std::vector<std::string> existingGrids() const;

    TransferProgress& progress_;
};
