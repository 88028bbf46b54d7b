// One worker thread running queued jobs one after another, for the platform's background work
// (HTTP requests, asset packages). Jobs are pushed from the main thread; the owner hands the
// results back to the main thread itself.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace bonbon {

template <typename Job>
class WorkerQueue {
  public:
    // Starts the worker; `work` runs on it, once per job.
    explicit WorkerQueue(std::function<void(Job&)> work)
        : work_(std::move(work)), thread_([this] { run(); }) {}
    ~WorkerQueue() { stop(); }
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    void push(Job job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    // Stops the worker once the job in hand is done and returns the jobs it never started.
    // A long job can watch `stopping()` to end early.
    std::deque<Job> stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
        std::lock_guard lock(mutex_);
        return std::exchange(queue_, {});
    }

    const std::atomic<bool>& stopping() const { return stopping_; }

  private:
    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) {
                    return;
                }
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            work_(job);
        }
    }

    std::function<void(Job&)> work_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace bonbon
