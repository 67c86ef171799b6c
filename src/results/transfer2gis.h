#pragma once

#include <string>
#include <vector>

// Asks the user to acknowledge a step of the transfer before it happens (a message box with
// one OK button in the GUI).
class TransferConfirmation {
public:
    virtual ~TransferConfirmation() = default;
    virtual void confirm(const std::string& text) = 0;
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

    explicit transferResults(TransferConfirmation& confirmation) : confirmation_(confirmation) {}

    void setFile(const std::string& headFile, const std::string& outputDir);
    // Reads the whole head file into fileContent; false (and `error`) when it cannot be read.
    bool getPointsFromFile();
    void setGridParams(long ncols, long nrows, long periodCount, long layerCount, double xllcorner,
                       double yllcorner, double cellsize);
    // Checks that the head file holds every array the counts ask for, then writes one grid per
    // array, each after the confirmations "Write" and its file name. False (and `error`) when
    // the head file falls short; then nothing is written.
    bool analyze_file_content();
    // Writes one grid: the header, then `values` (the array's lines, each ending in '\n').
    void writeGridFile(long period, long layer, const std::string& values);

    // Lines one array takes in the head file: a row of ncols values takes ceil(ncols / 10).
    long linesPerArray() const;
    // The header of every result grid.
    std::string gridHeader() const;
    // outputDirectory/mfP<period>L<layer>.asc
    std::string gridFileName(long period, long layer) const;

private:
    TransferConfirmation& confirmation_;
};
