#pragma once

#include <string>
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
// and the layer among the saved ones. The arrays are copied line by line, unparsed, behind a
// header built from the model grid.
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
    // Checks that the head file holds every array the counts ask for, asks once whether grids
    // that exist already may be replaced, then writes one grid per array and reports each.
    // False (and `error`) when the head file falls short; then nothing is written.
    bool analyze_file_content();
    // Writes one grid: the header, then `values` (the array's lines, each ending in '\n').
    // False (and a message in writeProblems) when it could not be written.
    bool writeGridFile(long period, long layer, const std::string& values);

    // Lines one array takes in the head file: a row of ncols values takes ceil(ncols / 10).
    long linesPerArray() const;
    // The header of every result grid.
    std::string gridHeader() const;
    // outputDirectory/mfP<period>L<layer>.asc
    std::string gridFileName(long period, long layer) const;

private:
    // The result grids that exist already.
    std::vector<std::string> existingGrids() const;

    TransferProgress& progress_;
};
