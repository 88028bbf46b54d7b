// A soft echo: a feedback delay whose repeats lose their treble, crossing between the two
// channels (ping-pong) in stereo. Linear, like the reverb, so loop tails wrap cleanly.
#pragma once

#include <cstddef>
#include <vector>

namespace bonbon::sound {

struct EchoSettings {
    double delaySeconds = 0.3;
    double feedback = 0.35;  // level of each repeat relative to the one before
    double dampingHz = 3500.0;
};

class Echo {
  public:
    explicit Echo(const EchoSettings& settings);

    // One stereo frame in, the echoes out (no dry part). Mono callers pass the same value
    // twice and sum the outputs.
    void process(float inLeft, float inRight, float& outLeft, float& outRight);

  private:
    std::vector<float> left_;
    std::vector<float> right_;
    std::size_t pos_ = 0;
    double feedback_;
    double dampCoef_;
    double lowL_ = 0.0;
    double lowR_ = 0.0;
};

}  // namespace bonbon::sound
