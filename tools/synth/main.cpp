// tnd_synth RECIPE OUT.wav: renders one sound recipe to a 16-bit 44.1 kHz
// mono WAV file and prints its length and levels, so that the build log shows
// the shape of every sound the game ships.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Synth.h"
#include "WavFile.h"

namespace {

double decibels(double level) { return level > 0 ? 20 * std::log10(level) : -INFINITY; }

void printFigures(const std::string& name, const tnd::SoundRecipe& recipe, const std::vector<float>& s) {
    double peak = 0, power = 0, largestStep = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double v = tnd::WavFile::toPcm(s[i]) / 32767.0;
        peak = std::max(peak, std::fabs(v));
        power += v * v;
        if (i > 0) largestStep = std::max(largestStep, std::fabs(double(s[i]) - s[i - 1]));
    }
    double rms = s.empty() ? 0 : std::sqrt(power / double(s.size()));
    std::printf("%-16s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS", name.c_str(),
                double(s.size()) / tnd::Synth::kRate, decibels(peak), decibels(rms));
    if (recipe.loop && !s.empty()) {
        // The player jumps from the last sample back to the end of the lead.
        size_t lead = size_t(std::llround(recipe.lead * tnd::Synth::kRate));
        std::printf("  seam step %.4f (largest step %.4f)", std::fabs(double(s.back()) - s[lead]), largestStep);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tnd_synth RECIPE OUT.wav\n");
        return 2;
    }
    tnd::Diagnostics problems;
    std::optional<tnd::SoundRecipe> recipe = tnd::SoundRecipe::load(argv[1], problems);
    std::fputs(problems.format().c_str(), stderr);
    if (!recipe) return 1;
    std::vector<float> samples = tnd::Synth::render(*recipe);
    if (!tnd::WavFile::write(argv[2], samples, tnd::Synth::kRate)) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    printFigures(std::filesystem::path(argv[2]).stem().string(), *recipe, samples);
    return 0;
}
