#pragma once

#include <string>
#include <vector>

namespace tnd {

// Writes mono samples (-1 to 1) as a 16-bit PCM WAV file.
class WavFile {
public:
    static bool write(const std::string& path, const std::vector<float>& samples, int rate);
    static short toPcm(float sample);
};

}  // namespace tnd
