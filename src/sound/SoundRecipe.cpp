#include "sound/SoundRecipe.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tnd {

namespace {

// Limits that keep a mistyped recipe from asking for absurd work.
constexpr double kMaxSeconds = 120.0;
constexpr size_t kMaxNotes = 20000;

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// A comment runs from a '#' that starts a word to the end of the line; the
// '#' inside a note name such as F#5 is a sharp.
size_t commentStart(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return i;
    return line.size();
}

std::optional<double> toNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads the lines of one recipe file, reporting each problem with its line.
class Reader {
public:
    Reader(SoundRecipe& recipe, Diagnostics& out) : r(recipe), out(out) {}

    void line(int number, const std::string& text) {
        lineNo = number;
        std::string content = text.substr(0, commentStart(text));
        std::vector<std::string> w = splitWords(content);
        if (w.empty()) return;
        const std::string& key = w[0];
        if (key == "tempo") return setNumber(w, r.tempo, 1, 400);
        if (key == "length") return setNumber(w, r.length, 0, 1e6);
        if (key == "lead") return setNumber(w, r.lead, 0, 1);
        if (key == "peak") return setNumber(w, r.peak, -40, -1);
        if (key == "loop") return setLoop(w);
        if (key == "instrument") return startInstrument(w);
        if (key == "note") return addNote(w);
        if (key == "seq") return addSequence(content);
        if (current) return instrumentProperty(w);
        fail("unknown word '" + key + "'");
    }

    void finish() {
        for (const NoteEvent& n : r.notes)
            if (!r.instruments.count(n.instrument))
                out.error(r.file, n.line, "unknown instrument '" + n.instrument + "'");
        if (r.loop && r.length <= 0) out.error(r.file, 0, "a loop needs a length");
        if (r.loop && r.lead >= r.lengthSeconds()) out.error(r.file, 0, "lead is longer than the loop");
        if (r.lengthSeconds() > kMaxSeconds)
            out.error(r.file, 0, "longer than " + std::to_string(int(kMaxSeconds)) + " s");
        if (r.notes.size() > kMaxNotes) out.error(r.file, 0, "too many notes");
    }

    bool failed = false;

private:
    void fail(const std::string& message) {
        out.error(r.file, lineNo, message);
        failed = true;
    }

    bool number(const std::string& text, double& target, double lo, double hi) {
        std::optional<double> v = toNumber(text);
        if (!v) {
            fail("'" + text + "' is not a number");
            return false;
        }
        if (*v < lo || *v > hi) {
            std::ostringstream m;
            m << "'" << text << "' is outside " << lo << " to " << hi;
            fail(m.str());
            return false;
        }
        target = *v;
        return true;
    }

    void setNumber(const std::vector<std::string>& w, double& target, double lo, double hi) {
        if (w.size() != 2) return fail("'" + w[0] + "' takes one number");
        number(w[1], target, lo, hi);
    }

    void setLoop(const std::vector<std::string>& w) {
        if (w.size() != 1) return fail("'loop' takes nothing");
        r.loop = true;
    }

    void startInstrument(const std::vector<std::string>& w) {
        if (w.size() != 2) return fail("'instrument' takes a name");
        if (r.instruments.count(w[1])) return fail("instrument '" + w[1] + "' is defined twice");
        current = &r.instruments[w[1]];
    }

    void setWave(const std::vector<std::string>& w) {
        static const std::map<std::string, Wave> waves{{"sine", Wave::Sine},     {"triangle", Wave::Triangle},
                                                       {"square", Wave::Square}, {"saw", Wave::Saw},
                                                       {"noise", Wave::Noise}};
        auto it = w.size() == 2 ? waves.find(w[1]) : waves.end();
        if (it == waves.end()) return fail("'wave' takes sine, triangle, square, saw or noise");
        current->wave = it->second;
    }

    void setPartials(const std::vector<std::string>& w) {
        if (w.size() < 2) return fail("'partials' takes ratio:level pairs");
        std::vector<Partial> partials;
        for (size_t i = 1; i < w.size(); ++i) {
            size_t colon = w[i].find(':');
            if (colon == std::string::npos) return fail("'" + w[i] + "' is not ratio:level");
            Partial p;
            if (!number(w[i].substr(0, colon), p.ratio, 0.01, 32)) return;
            if (!number(w[i].substr(colon + 1), p.level, 0, 4)) return;
            partials.push_back(p);
        }
        current->partials = partials;
    }

    void instrumentProperty(const std::vector<std::string>& w) {
        Instrument& i = *current;
        const std::string& key = w[0];
        if (key == "wave") return setWave(w);
        if (key == "partials") return setPartials(w);
        if (key == "duty") return setNumber(w, i.duty, 0.01, 0.99);
        if (key == "attack") return setNumber(w, i.attack, 0, 10);
        if (key == "decay") return setNumber(w, i.decay, 0, 10);
        if (key == "sustain") return setNumber(w, i.sustain, 0, 1);
        if (key == "release") return setNumber(w, i.release, 0, 10);
        if (key == "glide") return setNumber(w, i.glide, 0.0625, 16);
        if (key == "highpass") return setNumber(w, i.highpass, 0, 20000);
        if (key == "gain") return setNumber(w, i.gain, 0, 4);
        if (key == "vibrato") {
            if (w.size() != 3) return fail("'vibrato' takes a rate and a depth");
            if (number(w[1], i.vibratoRate, 0, 50)) number(w[2], i.vibratoDepth, 0, 0.5);
            return;
        }
        if (key == "lowpass") {
            if (w.size() != 2 && w.size() != 3) return fail("'lowpass' takes one or two frequencies");
            if (!number(w[1], i.lowpass, 20, 20000)) return;
            i.lowpassEnd = i.lowpass;
            if (w.size() == 3) number(w[2], i.lowpassEnd, 20, 20000);
            return;
        }
        fail("unknown word '" + key + "'");
    }

    // note INSTRUMENT at START len LENGTH pitch PITCH [vol VOLUME]
    void addNote(const std::vector<std::string>& w) {
        if (w.size() != 8 && w.size() != 10) return fail("'note' takes INSTRUMENT at T len L pitch P [vol V]");
        NoteEvent n;
        n.instrument = w[1];
        n.line = lineNo;
        if (w[2] != "at" || w[4] != "len" || w[6] != "pitch" || (w.size() == 10 && w[8] != "vol"))
            return fail("'note' takes INSTRUMENT at T len L pitch P [vol V]");
        if (!number(w[3], n.start, 0, 1e6) || !number(w[5], n.length, 1e-4, 1e6)) return;
        if (!pitch(w[7], n.frequency)) return;
        if (w.size() == 10 && !number(w[9], n.volume, 0, 4)) return;
        r.notes.push_back(n);
    }

    bool pitch(const std::string& text, double& target) {
        std::optional<double> f = noteFrequency(text);
        if (!f || *f < 20 || *f > 20000) {
            fail("'" + text + "' is not a pitch from 20 to 20000 Hz");
            return false;
        }
        target = *f;
        return true;
    }

    // seq INSTRUMENT at START vol VOLUME [repeat N] : PITCH/LENGTH ...
    // A pitch may be a chord (C4+E4+G4) or a rest (-).
    void addSequence(const std::string& content) {
        size_t colon = content.find(':');
        const char* usage = "'seq' takes INSTRUMENT at T vol V [repeat N] : PITCH/LENGTH ...";
        if (colon == std::string::npos) return fail(usage);
        std::vector<std::string> w = splitWords(content.substr(0, colon));
        std::vector<std::string> steps = splitWords(content.substr(colon + 1));
        if ((w.size() != 6 && w.size() != 8) || w[2] != "at" || w[4] != "vol" ||
            (w.size() == 8 && w[6] != "repeat"))
            return fail(usage);
        double start = 0, volume = 0, repeat = 1;
        if (!number(w[3], start, 0, 1e6) || !number(w[5], volume, 0, 4)) return;
        if (w.size() == 8 && !number(w[7], repeat, 1, 256)) return;
        std::vector<NoteEvent> pass;
        double at = 0;
        for (const std::string& step : steps) {
            size_t slash = step.find('/');
            if (slash == std::string::npos) return fail("'" + step + "' is not PITCH/LENGTH");
            double length = 0;
            if (!number(step.substr(slash + 1), length, 1e-4, 1e6)) return;
            std::string pitches = step.substr(0, slash);
            if (pitches != "-") {
                std::istringstream chord(pitches);
                std::string one;
                while (std::getline(chord, one, '+')) {
                    NoteEvent n{w[1], at, length, 0, volume, lineNo};
                    if (!pitch(one, n.frequency)) return;
                    pass.push_back(n);
                }
            }
            at += length;
        }
        for (int k = 0; k < int(repeat); ++k)
            for (NoteEvent n : pass) {
                n.start += start + k * at;
                r.notes.push_back(n);
            }
    }

    SoundRecipe& r;
    Diagnostics& out;
    Instrument* current = nullptr;
    int lineNo = 0;
};

}  // namespace

std::optional<double> noteFrequency(const std::string& text) {
    if (std::optional<double> hz = toNumber(text)) return hz;
    static const std::string letters = "CDEFGAB";
    static const int semitones[] = {0, 2, 4, 5, 7, 9, 11};
    if (text.size() < 2 || letters.find(text[0]) == std::string::npos) return std::nullopt;
    int semitone = semitones[letters.find(text[0])];
    size_t i = 1;
    if (text[i] == '#') semitone += 1, ++i;
    else if (text[i] == 'b') semitone -= 1, ++i;
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '8') return std::nullopt;
    int octave = text[i] - '0';
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

double SoundRecipe::lengthSeconds() const {
    if (length > 0) return length * secondsPerUnit();
    double end = 0;
    for (const NoteEvent& n : notes) {
        auto it = instruments.find(n.instrument);
        double release = it == instruments.end() ? 0 : it->second.release;
        end = std::max(end, (n.start + n.length) * secondsPerUnit() + release);
    }
    return end;
}

std::optional<SoundRecipe> SoundRecipe::parse(const std::string& text, const std::string& file,
                                              Diagnostics& out) {
    SoundRecipe recipe;
    recipe.file = file;
    Reader reader(recipe, out);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) reader.line(++number, line);
    size_t before = out.items.size();
    reader.finish();
    if (reader.failed || out.items.size() != before) return std::nullopt;
    return recipe;
}

std::optional<SoundRecipe> SoundRecipe::load(const std::string& path, Diagnostics& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.error(path, 0, "cannot be read");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, out);
}

}  // namespace tnd
