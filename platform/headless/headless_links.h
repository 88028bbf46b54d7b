// Headless links: web links are checked and recorded, never opened.
#pragma once

#include <string>
#include <vector>

#include "platform/links.h"

namespace bonbon {

class HeadlessLinks : public Links {
  public:
    Status open(std::string_view url) override;
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace bonbon
