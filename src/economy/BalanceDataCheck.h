#pragma once

#include <string>

namespace tnd {

class Diagnostics;

// Checks the shipped balance blocks (<assetDir>/text/<field>.txt) the way
// `tindralis --check-data` needs: every block present with every entry,
// numbers that read as numbers in range, item rows of five, equal line rows
// per planet, line numbers 1..47 each drawn once, every planet reachable from
// planet 1, the first jewel affordable at 10 points, and no price or cost
// above the point cap. Problems name the file and line.
void checkBalanceData(const std::string& assetDir, Diagnostics& out);

}  // namespace tnd
