/*
 * Runs coroutines against frame time. Starting one moves its handle into live_ and runs it to its
 * first suspension, where the awaiter queues an entry in entries_; advance resumes the entries
 * that are ready, and a finished routine has its completion marked and its frame destroyed.
 * Handles in live_ are owned, while those in entries_ only refer to them.
 */
#include "base/routine.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace bonbon {
namespace {

// Waits are compared against the summed frame times with this tolerance.
constexpr double kWaitTolerance = 1e-6;

Routine waitFor(double seconds) {
    co_await waitSeconds(seconds);
}

}  // namespace

Wait Wait::pending() {
    return Wait(std::make_shared<State>());
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.release();
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

Scheduler::~Scheduler() {
    clear();
}

Wait Scheduler::start(Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) {
        return Wait::completed();
    }
    // Held here as well as in the promise: a routine that never suspends finishes inside the
    // resume below, and its promise is gone before the Wait is returned.
    auto completion = std::make_shared<Wait::State>();
    h.promise().scheduler = this;
    h.promise().completion = completion;
    // Listed before it runs, because finish takes the handle out of live_ and may do so within the
    // next call.
    live_.push_back(h);
    resume(h);
    return Wait(completion);
}

Wait Scheduler::after(double seconds) {
    return start(waitFor(seconds));
}

void Scheduler::suspendSeconds(Routine::Handle h, double seconds) {
    entries_.push_back({h, Kind::Seconds, frame_, seconds, 0, nullptr, false, true});
}

void Scheduler::suspendFrame(Routine::Handle h) {
    entries_.push_back({h, Kind::Frame, frame_, 0, 0, nullptr, false, true});
}

void Scheduler::suspendOn(Routine::Handle h, const Wait& wait) {
    entries_.push_back({h, Kind::WaitFor, frame_, 0, 0, wait.state_, wait.done(), true});
}

bool Scheduler::ready(const Entry& e) const {
    const bool laterFrame = e.startFrame < frame_;
    switch (e.kind) {
        case Kind::Seconds:
            // Three frames of 1/60 s may sum to just under 0.05; the tolerance keeps such rounding
            // from costing a fourth frame.
            return laterFrame && e.elapsed >= e.target - kWaitTolerance;
        case Kind::Frame:
            return laterFrame;
        case Kind::WaitFor:
            return (!e.wait || e.wait->done) && (!e.doneAtStart || laterFrame);
    }
    return false;
}

void Scheduler::advance(double dt) {
    assert(!advancing_ && "Scheduler::advance is not reentrant");
    advancing_ = true;
    // Waits begun in this frame, in its ticks or in this advance, carry startFrame == frame_:
    // they count frame times only from the next frame on.
    for (Entry& e : entries_) {
        if (e.kind == Kind::Seconds && e.startFrame < frame_) {
            e.elapsed += dt;
        }
    }
    // A routine that finishes may complete a Wait that others wait on in this same frame:
    // pass again until nothing more resumes.
    bool resumed = true;
    while (resumed) {
        resumed = false;
        // A resumed routine can append entries, so the loop goes by index, rereads the size and
        // leaves removal until the pass ends.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].live || !ready(entries_[i])) {
                continue;
            }
            entries_[i].live = false;
            Routine::Handle h = entries_[i].handle;
            resume(h);
            resumed = true;
        }
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }
    ++frame_;
    advancing_ = false;
}

void Scheduler::resume(Routine::Handle h) {
    ++resuming_;
    h.resume();
    --resuming_;
    // The final suspend keeps a finished frame in place, so its state and promise can still be
    // read here.
    if (h.done()) {
        finish(h);
    }
}

void Scheduler::finish(Routine::Handle h) {
    if (h.promise().completion) {
        h.promise().completion->done = true;
    }
    std::erase(live_, h);
    h.destroy();
}

void Scheduler::clear() {
    assert(resuming_ == 0 && "Scheduler::clear called from one of its own routines");
    std::vector<Routine::Handle> doomed;
    // Both lists are emptied before the first frame is destroyed, so a routine local whose
    // destructor reaches the scheduler finds no dying handle in them.
    doomed.swap(live_);
    entries_.clear();
    for (Routine::Handle h : doomed) {
        h.destroy();
    }
}

}  // namespace bonbon
