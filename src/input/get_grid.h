#pragma once

#include <optional>
#include <string>
#include <vector>

// Reads one ESRI ASCII grid file: the header values and the cell values in file order (row by
// row from the first, northern row; each row from west to east). Knows nothing of the model.
//
// Use: setFile, getPointsFromFile, analyze_file_content (or readFile for all three). Each step
// returns false on failure and leaves a message naming the file, the line and the problem in
// `error`.
class getGRID {
public:
    std::string filePath;
    int pointCount = 0; // ncols x nrows
    double xllcorner = 0.0;
    double yllcorner = 0.0;
    std::vector<double> points; // pointCount values in file order
    double cellsize = 0.0;
    int ncols = 0;
    int nrows = 0;
    // The NODATA_value of the header, when it gives one.
    std::optional<double> nodataValue;
    std::string fileContent; // released once analysed
    std::string error;

    void setFile(const std::string& path);
    bool getPointsFromFile();
    bool analyze_file_content();
    // Copies the pointCount values into `out` (room for pointCount doubles); returns pointCount.
    int getPoints(double* out) const;

    // setFile, getPointsFromFile and analyze_file_content in one.
    bool readFile(const std::string& path);
};
