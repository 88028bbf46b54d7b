/*
 * Starts each request under a fresh number and completes it when the page calls back with that
 * number. pending_ shares ownership until then, so an answer has somewhere to go even if the
 * caller dropped its handle.
 */
#include "platform/web/web_http.h"

#include <emscripten/emscripten.h>

#include "platform/web/web_js.h"

namespace bonbon {

WebHttp* WebHttp::current = nullptr;

std::shared_ptr<const HttpRequest> WebHttp::get(std::string url) {
    auto request = std::make_shared<HttpRequest>();
    const int id = next_++;
    // Stored before the page is asked, so the number is known whenever the answer comes.
    pending_[id] = request;
    bonbon_http_get(id, url.c_str());
    return request;
}

void WebHttp::finish(int id, bool isError, std::string error, std::string text, long status) {
    auto it = pending_.find(id);
    if (it == pending_.end()) {
        return;
    }
    it->second->finish(isError, std::move(error), std::move(text), status);
    pending_.erase(it);
}

}  // namespace bonbon

// C linkage and the keep-alive mark let the page call this by name; with no client alive the
// answer is dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void bonbon_http_done(int id, int isError, const char* error,
                                                      const char* text, int status) {
    if (bonbon::WebHttp::current != nullptr) {
        bonbon::WebHttp::current->finish(id, isError != 0, error, text, status);
    }
}
