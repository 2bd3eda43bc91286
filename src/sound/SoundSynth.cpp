// Short, soft effects from decaying sines and filtered noise; the music is a slow chord loop.
#include "sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng::sound {

namespace {

constexpr double kTau = 6.283185307179586;

struct Noise {
    std::uint32_t state = 0x2545F491u;
    double next() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

std::vector<double> buffer(double seconds) {
    return std::vector<double>(std::size_t(seconds * kSampleRate), 0.0);
}

// A plucked tone: fundamental plus a soft overtone, exponential decay, 3 ms attack.
void addTone(std::vector<double>& out, double start, double freq, double decay, double gain,
             bool wrap = false) {
    std::size_t s0 = std::size_t(start * kSampleRate);
    std::size_t len = std::size_t(std::min(6.0 * decay + 0.01, 4.0) * kSampleRate);
    for (std::size_t i = 0; i < len; ++i) {
        std::size_t at = s0 + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        double t = double(i) / kSampleRate;
        double env = std::exp(-t / decay) * std::min(1.0, t / 0.003);
        out[at] += gain * env *
                   (std::sin(kTau * freq * t) +
                    0.25 * std::sin(kTau * 2 * freq * t) * std::exp(-t / (decay * 0.4)));
    }
}

// Noise through a one-pole low-pass and a one-pole high-pass, shaped by an envelope.
void addNoise(std::vector<double>& out, double start, double length, double lowpassHz,
              double highpassHz, double gain, const std::function<double(double)>& env) {
    Noise n;
    double aL = 1 - std::exp(-kTau * lowpassHz / kSampleRate),
           aH = std::exp(-kTau * highpassHz / kSampleRate);
    double lp = 0, hpPrevIn = 0, hp = 0;
    std::size_t s0 = std::size_t(start * kSampleRate), len = std::size_t(length * kSampleRate);
    for (std::size_t i = 0; i < len && s0 + i < out.size(); ++i) {
        lp += aL * (n.next() - lp);
        hp = aH * (hp + lp - hpPrevIn);
        hpPrevIn = lp;
        out[s0 + i] += gain * env(double(i) / kSampleRate) * hp;
    }
}

// A soft pad chord for the music loop: slow swell and fade, written round the loop's end.
void addPad(std::vector<double>& out, double start, double length, const std::vector<double>& freqs,
            double gain) {
    std::size_t s0 = std::size_t(start * kSampleRate),
                len = std::size_t((length + 1.2) * kSampleRate);
    for (std::size_t i = 0; i < len; ++i) {
        double t = double(i) / kSampleRate;
        double env =
            t < 0.6 ? t / 0.6 : (t < length ? 1.0 : std::max(0.0, 1.0 - (t - length) / 1.2));
        env = env * env * (3 - 2 * env);
        double v = 0;
        for (double f : freqs)
            v += std::sin(kTau * f * t) + 0.12 * std::sin(kTau * 2 * f * t + 0.7);
        out[(s0 + i) % out.size()] += gain * env * v / double(freqs.size());
    }
}

std::vector<std::int16_t> toStereo(const std::vector<double>& mono, double peak,
                                   bool loop = false) {
    double maxAbs = 1e-9;
    for (double v : mono) maxAbs = std::max(maxAbs, std::fabs(v));
    double k = peak / maxAbs;
    std::vector<std::int16_t> out(mono.size() * 2);
    std::size_t fade =
        std::min<std::size_t>(mono.size() / 4, kSampleRate / 200);  // 5 ms, no click at the end
    for (std::size_t i = 0; i < mono.size(); ++i) {
        double v = mono[i] * k;
        if (!loop && i + fade >= mono.size()) v *= double(mono.size() - i) / double(fade + 1);
        if (!loop && i < fade / 4) v *= double(i) / double(fade / 4);  // 1 ms onset, no pop
        auto s = std::int16_t(std::clamp(v, -1.0, 1.0) * 32000);
        out[2 * i] = out[2 * i + 1] = s;
    }
    return out;
}

double midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

}  // namespace

const std::vector<std::string>& clipNames() {
    static const std::vector<std::string> names = {"sfx0", "sfx1", "sfx2",  "sfx3",
                                                   "sfx4", "sfx5", "click", "bg0"};
    return names;
}

std::vector<std::int16_t> synthesizeClip(const std::string& name) {
    if (name == "sfx0") {  // button: a soft wooden tock
        auto b = buffer(0.09);
        addTone(b, 0, 880, 0.012, 1.0);
        addTone(b, 0, 1320, 0.008, 0.4);
        addNoise(b, 0, 0.02, 5000, 600, 0.3, [](double t) { return std::exp(-t / 0.004); });
        return toStereo(b, 0.35);
    }
    if (name == "sfx1") {  // card arriving in the hand: a short brush
        auto b = buffer(0.12);
        addNoise(b, 0, 0.12, 4200, 900, 1.0,
                 [](double t) { return std::min(1.0, t / 0.012) * std::exp(-t / 0.03); });
        addTone(b, 0, 220, 0.02, 0.25);
        return toStereo(b, 0.3);
    }
    if (name == "sfx2") {  // card played: a light slap on the cloth
        auto b = buffer(0.14);
        addNoise(b, 0, 0.1, 6000, 700, 1.0,
                 [](double t) { return std::min(1.0, t / 0.002) * std::exp(-t / 0.018); });
        addTone(b, 0, 150, 0.035, 0.6);
        return toStereo(b, 0.42);
    }
    if (name == "sfx3") {  // our side takes the trick: a rising major chime
        auto b = buffer(0.9);
        int notes[3] = {76, 80, 83};
        for (int i = 0; i < 3; ++i) addTone(b, 0.07 * i, midi(notes[i]), 0.22, 1.0);
        addTone(b, 0.21, midi(88), 0.3, 0.6);
        return toStereo(b, 0.4);
    }
    if (name == "sfx4") {  // unused by the table: a quiet low blip
        auto b = buffer(0.15);
        addTone(b, 0, 330, 0.03, 1.0);
        return toStereo(b, 0.25);
    }
    if (name == "sfx5") {  // trump revealed: a bright two-note bell call
        auto b = buffer(1.1);
        addTone(b, 0, midi(72), 0.3, 0.8);
        addTone(b, 0, midi(79), 0.3, 0.5);
        addTone(b, 0.16, midi(84), 0.35, 1.0);
        addTone(b, 0.16, midi(91), 0.25, 0.3);
        return toStereo(b, 0.45);
    }
    if (name == "click") {  // title screen buttons: a crisp tick
        auto b = buffer(0.06);
        addTone(b, 0, 1760, 0.006, 1.0);
        addNoise(b, 0, 0.01, 8000, 2000, 0.4, [](double t) { return std::exp(-t / 0.002); });
        return toStereo(b, 0.3);
    }
    if (name == "bg0") {  // a gentle 8-second loop: C - Am - F - G
        auto b = buffer(8.0);
        const std::vector<std::vector<int>> chords = {
            {48, 55, 64, 67}, {45, 52, 60, 64}, {41, 53, 57, 60}, {43, 50, 59, 62}};
        for (std::size_t i = 0; i < chords.size(); ++i) {
            std::vector<double> f;
            for (int n : chords[i]) f.push_back(midi(n));
            addPad(b, 2.0 * double(i), 1.6, f, 1.0);
            // A soft bell on the first beat of every chord.
            addTone(b, 2.0 * double(i), midi(chords[i][2] + 12), 0.5, 0.25, true);
        }
        return toStereo(b, 0.6, true);
    }
    return {};
}

}  // namespace eng::sound
