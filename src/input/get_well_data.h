#pragma once

#include <string>
#include <vector>

// Reads one well list file: one well per line, four fields x, y, layer and rate, separated by
// any run of blanks, tabs or commas. Empty lines are skipped; the last line is read with or
// without a final line feed.
//
// Use: setFile, getPointsFromFile, analyze_file_content (or readFile for all three). Each step
// returns false on failure and leaves a message naming the file and line in `error`.
class getWellData {
public:
    std::string filePath;
    std::vector<double> xValues;
    std::vector<double> yValues;
    std::vector<double> layerValues;
    std::vector<double> rateValues;
    std::vector<int> lineNumbers; // the file line (from 1) of each well
    std::string fileContent;
    int pointCount = 0;
    std::string error;

    void setFile(const std::string& path);
    bool getPointsFromFile();
    bool analyze_file_content();
    // Copies pointCount values into each array; returns pointCount.
    int getPoints(double* x, double* y, double* layer, double* rate) const;

    bool readFile(const std::string& path);
};
