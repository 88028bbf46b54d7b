/*
 * Runs HTTP GETs on a worker and reports each outcome through a shared request object. get()
 * queues a job and returns at once; perform() sets up a fresh curl handle, blocks until the
 * transfer ends and finishes the request as failed or succeeded. The queue's stopping flag, polled
 * by curl during a transfer, lets the destructor cut a running one short.
 */
#include "platform/curl_http.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <mutex>

namespace bonbon {
namespace {

// Protocols a request or one of its redirects may use.
constexpr const char* kAllowedProtocols = "http,https";

void initCurlOnce() {
    // curl_global_init must come before other curl use and need not be repeated, so all clients
    // share one call.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Collects the body up to the size limit.
struct BodySink {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    std::size_t n = size * count;
    // Checked before appending, so the body never grows past maxBytes: with 65000 bytes held and a
    // limit of 65536, a chunk of 1000 is refused whole.
    if (sink->body.size() + n > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // anything but n aborts the transfer
    }
    sink->body.append(data, n);
    return n;
}

// Aborts the transfer when the client is being destroyed.
int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

CurlHttp::CurlHttp(Limits limits) : limits_(limits) {
    initCurlOnce();
}

CurlHttp::~CurlHttp() {
    for (Job& job : jobs_.stop()) {
        // Jobs still queued are finished too, so that nobody holding such a request waits forever.
        job.request->finish(true, "cancelled", {}, 0);
    }
}

std::shared_ptr<const HttpRequest> CurlHttp::get(std::string url) {
    auto request = std::make_shared<HttpRequest>();
    // The queue and the caller share the request, so it survives whichever lets go first.
    jobs_.push({std::move(url), request});
    return request;
}

void CurlHttp::perform(Job& job) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        job.request->finish(true, "cannot start an HTTP request", {}, 0);
        return;
    }
    BodySink sink;
    sink.maxBytes = limits_.maxBodyBytes;
    // curl keeps plain pointers to this buffer and to sink, so both must outlive
    // curl_easy_perform.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // curl calls the progress function only with NOPROGRESS turned off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &jobs_.stopping());
    // Keeps curl from using signals for timeouts, which is unsuitable off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    // Refuses an answer by its announced length; writeBody counts the bytes that really arrive.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(limits_.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);

    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (rc != CURLE_OK) {
        std::string error;
        // Tested first because a chunk refused by writeBody comes back from curl as a mere write
        // error.
        if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            error = fmt::format("answer larger than {0} bytes", limits_.maxBodyBytes);
        } else if (jobs_.stopping()) {
            error = "cancelled";
        } else {
            error = errorText[0] != '\0' ? errorText : curl_easy_strerror(rc);
        }
        job.request->finish(true, std::move(error), {}, status);
    } else if (status >= 400) {
        // curl counts an HTTP error status as a completed transfer, so it is caught here, and the
        // server's body is kept.
        job.request->finish(true, fmt::format("HTTP status {0}", status), std::move(sink.body),
                            status);
    } else {
        job.request->finish(false, {}, std::move(sink.body), status);
    }
}

}  // namespace bonbon
