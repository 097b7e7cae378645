#pragma once

#include <string>
#include <vector>

namespace tnd {

// One problem found in a data file, named by file and line so that whoever
// edits the data can go straight to it. Line 0 means the file as a whole.
struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;
    bool warning = false;  // false: an error
};

// Collects the problems that loaders and checks find. Loaders never throw for
// bad data; they add to a list and carry on where they safely can.
class Diagnostics {
public:
    void error(const std::string& file, int line, const std::string& message) {
        items.push_back({file, line, message, false});
    }
    void warning(const std::string& file, int line, const std::string& message) {
        items.push_back({file, line, message, true});
    }
    bool empty() const { return items.empty(); }
    bool hasErrors() const {
        for (const Diagnostic& d : items)
            if (!d.warning) return true;
        return false;
    }
    // "file:line: error: message", one per line, as compilers print them.
    std::string format() const {
        std::string out;
        for (const Diagnostic& d : items) {
            out += d.file;
            if (d.line > 0) out += ":" + std::to_string(d.line);
            out += d.warning ? ": warning: " : ": error: ";
            out += d.message;
            out += "\n";
        }
        return out;
    }

    std::vector<Diagnostic> items;
};

}  // namespace tnd
