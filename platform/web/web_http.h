// HTTP GET in the browser through fetch (10 s at most, answers up to 64 KiB, no cache). The
// answer arrives on the page's main thread between frames; the handle is done from then on.
// The page's own origin rules apply (a server elsewhere must allow the game's origin).
#pragma once

#include <map>
#include <memory>

#include "platform/http.h"

namespace bonbon {

class WebHttp : public Http {
  public:
    // The page's answers reach this client (one per page).
    WebHttp() { current = this; }
    ~WebHttp() override { current = nullptr; }
    std::shared_ptr<const HttpRequest> get(std::string url) override;
    // Called by the page with the answer to request `id`.
    void finish(int id, bool isError, std::string error, std::string text, long status);
    static WebHttp* current;

  private:
    std::map<int, std::shared_ptr<HttpRequest>> pending_;
    int next_ = 1;
};

}  // namespace bonbon
