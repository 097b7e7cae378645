#include "engine/data/Log.h"

#include <cstdio>

namespace tnd {

namespace {

bool verboseOn = false;
std::function<void(const std::string&)> lineSink;

void emit(const std::string& line) {
    if (lineSink) {
        lineSink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

void Log::setVerbose(bool on) { verboseOn = on; }

bool Log::verbose() { return verboseOn; }

void Log::setSink(std::function<void(const std::string&)> sink) { lineSink = std::move(sink); }

void logLine(const std::string& line) { emit(line); }

void logVerbose(const std::string& line) {
    if (verboseOn) emit(line);
}

}  // namespace tnd
