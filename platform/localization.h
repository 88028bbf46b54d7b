// Localisation: the text tables "English" and "Chinese" (text/<name>.json in the data folder,
// term → text), the selected table, look-ups, and texts bound to a term. A term missing from
// the selected table shows as the term itself and is logged once per table.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/asset_loader.h"
#include "platform/visual.h"

namespace bonbon {

class Localization {
  public:
    static constexpr std::string_view kEnglish = "English";
    static constexpr std::string_view kChinese = "Chinese";

    // Reads every table again through `loader`; a table that cannot be read is logged and left
    // empty. Keeps the selected table's name. Fails when no table could be read.
    Status reload(AssetLoader& loader);
    // Reads one table from JSON text (an object of strings).
    Status loadTable(std::string name, std::string_view json);
    // Selects a table by name and rewrites every bound text under the attached roots. An
    // unknown name is logged and changes nothing.
    bool select(std::string_view name);
    const std::string& selected() const { return selected_; }
    // The text of `term` in the selected table, or the term itself (logged once).
    std::string lookup(std::string_view term);
    // Binds the text of `v` to `term` and shows its text now.
    void setTerm(Visual& v, std::string term);
    // Bound texts under `root` follow later table changes (roots live as long as the game).
    void attach(Visual& root);
    void detach(Visual& root);
    // Rewrites the bound texts of a subtree (after visuals were created under an attached root).
    void refresh(Visual& root);

  private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables_;
    std::string selected_{kEnglish};
    std::set<std::string, std::less<>> missingLogged_;  // table + '\n' + term
    std::vector<Visual*> roots_;
};

}  // namespace bonbon
