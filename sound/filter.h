// Filters: a one-pole low-pass for gentle smoothing, a state-variable filter (low-, band- and
// high-pass with resonance) whose cutoff may sweep per sample, and a DC blocker.
#pragma once

namespace bonbon::sound {

class OnePoleLowpass {
  public:
    explicit OnePoleLowpass(double cutoffHz);
    float process(float x) {
        state_ += a_ * (x - state_);
        return static_cast<float>(state_);
    }

  private:
    double a_;
    double state_ = 0.0;
};

enum class FilterMode { Lowpass, Bandpass, Highpass };

// Trapezoidal (zero-delay feedback) state-variable filter: stable under fast sweeps.
class Svf {
  public:
    Svf(FilterMode mode, double cutoffHz, double q);
    void setCutoff(double cutoffHz);
    float process(float x);

  private:
    FilterMode mode_;
    double k_;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

// y = x - x[n-1] + r·y[n-1]: removes DC causally (used on music before its loop is closed).
class DcBlocker {
  public:
    DcBlocker();
    float process(float x) {
        double y = x - x1_ + r_ * y1_;
        x1_ = x;
        y1_ = y;
        return static_cast<float>(y);
    }

  private:
    double r_;
    double x1_ = 0.0;
    double y1_ = 0.0;
};

}  // namespace bonbon::sound
