// The HTTP client on libcurl: one worker thread runs the queued GETs one after another.
// Limits: connect timeout, total timeout, body size, a few redirects (http and https only);
// TLS certificates and host names are always verified.
#pragma once

#include <cstddef>

#include "base/worker_queue.h"
#include "platform/http.h"

namespace bonbon {

class CurlHttp final : public Http {
  public:
    struct Limits {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 10000;
        std::size_t maxBodyBytes = 64 * 1024;
        long maxRedirects = 3;
    };

    CurlHttp() : CurlHttp(Limits{}) {}
    explicit CurlHttp(Limits limits);
    // Aborts the request in flight, fails the queued ones ("cancelled") and joins the worker.
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    std::shared_ptr<const HttpRequest> get(std::string url) override;

  private:
    struct Job {
        std::string url;
        std::shared_ptr<HttpRequest> request;
    };

    void perform(Job& job);

    Limits limits_;
    WorkerQueue<Job> jobs_{[this](Job& job) { perform(job); }};
};

}  // namespace bonbon
