#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tnd {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Shortest ramps used even when an instrument asks for none: a sudden step
// in level is heard as a click.
constexpr double kMinAttack = 0.001;
constexpr double kMinRelease = 0.003;

double waveAt(Wave wave, double cycles, double duty) {
    double x = cycles - std::floor(cycles);
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * x);
    case Wave::Triangle: return x < 0.5 ? 4 * x - 1 : 3 - 4 * x;
    case Wave::Square: return x < duty ? 1.0 : -1.0;
    case Wave::Saw: return 2 * x - 1;
    case Wave::Noise: return 0.0;
    }
    return 0.0;
}

// Level of the envelope t seconds into a note held for `hold` seconds.
double envelopeAt(const Instrument& in, double t, double hold) {
    double attack = std::max(in.attack, kMinAttack);
    auto heldLevel = [&](double s) {
        if (s < attack) return s / attack;
        if (in.decay <= 0) return 1.0;
        return in.sustain + (1 - in.sustain) * std::exp(-(s - attack) / in.decay);
    };
    if (t < hold) return heldLevel(t);
    double release = std::max(in.release, kMinRelease);
    return std::max(0.0, heldLevel(hold) * (1 - (t - hold) / release));
}

// A one-pole low-pass filter; its cutoff may change from sample to sample.
struct OnePole {
    double y = 0;
    double step(double x, double cutoff) {
        double a = 1 - std::exp(-kTwoPi * cutoff / Synth::kRate);
        y += a * (x - y);
        return y;
    }
};

}  // namespace

void Synth::addNote(const SoundRecipe& recipe, const NoteEvent& note, unsigned seed, std::vector<float>& mix) {
    const Instrument& in = recipe.instruments.at(note.instrument);
    const double hold = note.length * recipe.secondsPerUnit();
    const double total = hold + std::max(in.release, kMinRelease);
    const int64_t first = std::llround(note.start * recipe.secondsPerUnit() * kRate);
    const int64_t count = int64_t(std::ceil(total * kRate));
    const int64_t size = int64_t(mix.size());
    double levels = 0;
    for (const Partial& p : in.partials) levels += p.level;
    if (levels <= 0) return;

    double cycles = 0;
    uint32_t noise = seed * 2654435761u + 1;
    OnePole low, high;
    for (int64_t k = 0; k < count; ++k) {
        int64_t at = first + k;
        if (recipe.loop) at %= size;
        else if (at >= size) break;
        const double t = double(k) / kRate;
        const double done = std::min(t / hold, 1.0);
        double freq = note.frequency * std::pow(in.glide, done);
        freq *= 1 + in.vibratoDepth * std::sin(kTwoPi * in.vibratoRate * t);
        cycles += freq / kRate;

        double s = 0;
        if (in.wave == Wave::Noise) {
            noise = noise * 1664525u + 1013904223u;
            s = double(noise >> 8) / double(1u << 23) - 1.0;
        } else {
            for (const Partial& p : in.partials) s += p.level * waveAt(in.wave, cycles * p.ratio, in.duty);
            s /= levels;
        }
        if (in.lowpass > 0) s = low.step(s, in.lowpass * std::pow(in.lowpassEnd / in.lowpass, done));
        if (in.highpass > 0) s -= high.step(s, in.highpass);
        mix[size_t(at)] += float(s * envelopeAt(in, t, hold) * note.volume * in.gain);
    }
}

std::vector<float> Synth::render(const SoundRecipe& recipe) {
    std::vector<float> mix(size_t(std::llround(recipe.lengthSeconds() * kRate)), 0.0f);
    if (mix.empty()) return mix;
    for (size_t i = 0; i < recipe.notes.size(); ++i) addNote(recipe, recipe.notes[i], unsigned(i), mix);

    if (!recipe.loop) {
        // A sound cut short by its length ends with a short fade, not a click.
        size_t fade = std::min(mix.size(), size_t(kMinRelease * kRate));
        for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= float(i) / float(fade);
    }
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    if (peak > 0) {
        float scale = float(std::pow(10.0, recipe.peak / 20.0)) / peak;
        for (float& s : mix) s *= scale;
    }
    if (!recipe.loop || recipe.lead <= 0) return mix;
    size_t lead = std::min(mix.size(), size_t(std::llround(recipe.lead * kRate)));
    std::vector<float> out(mix.end() - lead, mix.end());
    out.insert(out.end(), mix.begin(), mix.end());
    return out;
}

}  // namespace tnd
