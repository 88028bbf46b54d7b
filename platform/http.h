// HTTP GET in the background. A request runs on a worker thread; the frame loop polls its
// handle (`done()`) and reads the answer on its own thread once it is done, so the game never
// waits for the network. Backend: the libcurl client (platform/curl_http.h).
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace bonbon {

// The answer to one GET. Written by the worker until `done()`, then read-only.
class HttpRequest {
  public:
    // Whether the answer has arrived (or the request failed). Safe from any thread.
    bool done() const { return done_.load(std::memory_order_acquire); }

    // Valid once done(): whether the request failed (no connection, timeout, HTTP error
    // status, answer too large…), what went wrong, and the body text of a good answer.
    bool isError() const { return isError_; }
    const std::string& error() const { return error_; }
    const std::string& text() const { return text_; }
    // The HTTP status code, 0 when no answer came.
    long status() const { return status_; }

    // Called once by the backend's worker to hand the answer over.
    void finish(bool isError, std::string error, std::string text, long status) {
        isError_ = isError;
        error_ = std::move(error);
        text_ = std::move(text);
        status_ = status;
        done_.store(true, std::memory_order_release);
    }

  private:
    std::atomic<bool> done_{false};
    bool isError_ = false;
    std::string error_;
    std::string text_;
    long status_ = 0;
};

class Http {
  public:
    virtual ~Http() = default;
    // Starts a GET of `url` in the background and returns its handle at once.
    virtual std::shared_ptr<const HttpRequest> get(std::string url) = 0;
};

}  // namespace bonbon
