// A small hall: an eight-line feedback delay network with damping in every line. Linear and
// time-invariant, so a track's reverb tail can be wrapped onto its start to close the loop.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace bonbon::sound {

struct ReverbSettings {
    double decaySeconds = 1.6;  // time to fall by 60 dB
    double dampingHz = 6000.0;  // high frequencies die faster above this
    double preDelaySeconds = 0.012;
};

class Reverb {
  public:
    static constexpr int kLines = 8;

    explicit Reverb(const ReverbSettings& settings);

    // One stereo frame in, the wet signal out (no dry part).
    void process(float inLeft, float inRight, float& outLeft, float& outRight);

  private:
    struct Line {
        std::vector<float> buffer;
        std::size_t pos = 0;
        double gain = 0.0;
        double lowpassState = 0.0;
    };
    std::array<Line, kLines> lines_;
    std::vector<float> preDelay_;
    std::size_t prePos_ = 0;
    double dampCoef_;
};

}  // namespace bonbon::sound
