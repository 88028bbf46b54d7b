// Oscillators: a table sine, a soft triangle and a band-limited saw, each driven by a phase
// that advances by frequency / sample rate per sample, so pitch can glide smoothly.
#pragma once

#include <cstdint>

namespace bonbon::sound {

enum class Waveform { Sine, Triangle, SoftSaw };

// sin(2π·phase) for any phase, from a table with linear interpolation.
float sineOfPhase(double phase);

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double midi);

class Oscillator {
  public:
    explicit Oscillator(Waveform wave = Waveform::Sine, double startPhase = 0.0)
        : wave_(wave), phase_(startPhase) {}

    // The next sample at `hz`, then the phase moves on.
    float next(double hz);

  private:
    Waveform wave_;
    double phase_;
};

// A sine partial advanced by rotating a unit vector: a fixed-pitch sine that costs four
// multiplications per sample, used by the additive instruments.
class Rotor {
  public:
    Rotor(double hz, double startPhase);
    float next() {
        double s = y_;
        double x = x_ * c_ - y_ * s_;
        y_ = x_ * s_ + y_ * c_;
        x_ = x;
        return static_cast<float>(s);
    }

  private:
    double c_;
    double s_;
    double x_;
    double y_;
};

}  // namespace bonbon::sound
