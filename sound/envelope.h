// Amplitude envelopes: a curved attack, an exponential decay towards the sustain level while
// the note is held, and an exponential release after it. Soft attacks keep clicks away.
#pragma once

#include <cstddef>

namespace bonbon::sound {

// A note counts as died away once 60 dB down: that many time constants of an exponential fall.
constexpr double kRingTimeConstants = 6.9077553;  // ln(1000)

struct Adsr {
    double attack = 0.005;  // seconds to full level
    double decay = 0.2;     // time constant (seconds) of the fall to `sustain`
    double sustain = 0.0;   // level held while the gate is open
    double release = 0.1;   // time constant (seconds) of the fall after the gate closes
};

class Envelope {
  public:
    // `gateSeconds`: how long the note is held (from its start).
    Envelope(const Adsr& shape, double gateSeconds);

    float next();
    // True once released and 60 dB down: nothing more to hear.
    bool done() const;
    // Seconds until the envelope is 60 dB down in the worst case.
    static double ringSeconds(const Adsr& shape, double gateSeconds);

  private:
    std::size_t attackSamples_;
    std::size_t gateSamples_;
    double sustain_;
    double decayCoef_;
    double releaseCoef_;
    double level_ = 0.0;
    std::size_t pos_ = 0;
};

}  // namespace bonbon::sound
