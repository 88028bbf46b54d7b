/*
 * Keeps the text tables in memory and writes their texts into visuals that carry a term. Tables
 * come in through loadTable, and reload and select then walk the attached roots so that bound
 * texts follow the change. Each text is resolved by lookup, which falls back to the term itself.
 * The roots are held as plain pointers, so a root must be detached before it is destroyed.
 */
#include "platform/localization.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "base/log.h"

namespace bonbon {

Status Localization::loadTable(std::string name, std::string_view json) {
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return Error{"text table " + name + " is not a JSON object"};
    }
    // Filled aside and moved in at the end, so a bad entry leaves any earlier table of this name
    // untouched.
    std::map<std::string, std::string, std::less<>> table;
    for (const auto& [term, text] : doc.items()) {
        if (!text.is_string()) {
            return Error{"text table " + name + ": the text of term '" + term +
                         "' is not a string"};
        }
        table[term] = text.get<std::string>();
    }
    tables_[std::move(name)] = std::move(table);
    return {};
}

Status Localization::reload(AssetLoader& loader) {
    int read = 0;
    for (std::string_view name : {kEnglish, kChinese}) {
        std::string path = "text/" + std::string(name) + ".json";
        auto text = loader.loadText(path);
        Status s = text ? loadTable(std::string(name), text.value()) : Status(Error{text.error()});
        if (!s) {
            log::error("{0}", s.error());
            // The index creates the entry if needed, so select still accepts the name and its
            // terms show as themselves.
            tables_[std::string(name)].clear();
            continue;
        }
        ++read;
    }
    // Cleared before the refresh, so terms still missing after a reload are logged again.
    missingLogged_.clear();
    for (Visual* root : roots_) {
        refresh(*root);
    }
    if (read == 0) {
        return Error{"no text table could be read"};
    }
    return {};
}

bool Localization::select(std::string_view name) {
    if (tables_.find(name) == tables_.end()) {
        log::error("no text table {0}", name);
        return false;
    }
    selected_ = std::string(name);
    for (Visual* root : roots_) {
        refresh(*root);
    }
    return true;
}

std::string Localization::lookup(std::string_view term) {
    auto table = tables_.find(selected_);
    if (table != tables_.end()) {
        auto it = table->second.find(term);
        if (it != table->second.end()) {
            return it->second;
        }
    }
    // insert reports true only for a new key, which limits the log to one line per table and term.
    if (missingLogged_.insert(selected_ + '\n' + std::string(term)).second) {
        log::error("no term {0} in text table {1}", term, selected_);
    }
    return std::string(term);
}

void Localization::setTerm(Visual& v, std::string term) {
    // Looked up first, because the term is moved away below.
    std::string text = lookup(term);
    v.setText(std::move(text)).term = std::move(term);
}

void Localization::attach(Visual& root) {
    if (std::find(roots_.begin(), roots_.end(), &root) == roots_.end()) {
        roots_.push_back(&root);
    }
}

void Localization::detach(Visual& root) {
    std::erase(roots_, &root);
}

void Localization::refresh(Visual& root) {
    if (TextContent* t = root.text(); t != nullptr && !t->term.empty()) {
        t->text = lookup(t->term);
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        refresh(root.child(i));
    }
}

}  // namespace bonbon
