#pragma once
// The files of the built game folder that program runs read, named once for every
// test (and the fuzzers).
#include <string>
#include <vector>

// InitGraph's driver description and the two stroked fonts.
inline const std::vector<std::string> kGraphicsFiles = {"EGAVGA.BGI", "TRIP.CHR", "SANS.CHR"};
// Everything Vyx reads but its settings: the graphics files and the word lists.
inline const std::vector<std::string> kGameFiles = {"EGAVGA.BGI", "TRIP.CHR", "SANS.CHR", "Vyx1.dat", "Vyx2.dat"};
// Vyx's whole folder: the game files and the default SETUP.GRA.
inline const std::vector<std::string> kGameFilesAndSettings = {"EGAVGA.BGI", "TRIP.CHR", "SANS.CHR",
                                                               "Vyx1.dat",   "Vyx2.dat", "SETUP.GRA"};
