/*
 * Converts map part templates to and from JSON text. partTemplateJson builds the text from the
 * drawn art, and readPartTemplate parses such text and checks it field by field, returning an
 * Error at the first thing that does not fit.
 */
#include "levelmap/part_template.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "art/map_parts.h"

namespace bonbon {
namespace {

// Places are written to a thousandth of a design unit (a sixtieth of a pixel).
double rounded(double v) {
    // 1.23456 becomes 1234.56, then 1235, then 1.235; halves go away from zero.
    return std::round(v * 1000) / 1000;
}

}  // namespace

std::string partTemplateName(int fab) {
    return fmt::format("p_map_{0}", fab);
}

std::string partTemplateJson(int fab) {
    // ordered_json keeps insertion order, so the file lists name, height and points in that order.
    nlohmann::ordered_json doc;
    doc["name"] = partTemplateName(fab);
    doc["height"] = art::mapPartHeight(fab);
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const art::MapPoint& p : art::mapPartNodePlaces(fab)) {
        points.push_back({rounded(p.x), rounded(p.y)});
    }
    doc["points"] = std::move(points);
    return doc.dump() + "\n";
}

Result<PartTemplate> readPartTemplate(std::string_view json, int fab) {
    // With exceptions switched off, malformed text yields a discarded value, which the check below
    // turns into an Error.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    std::string name = partTemplateName(fab);
    if (doc.is_discarded() || !doc.is_object()) {
        return Error{fmt::format("part template {0} is not a JSON object", name)};
    }
    PartTemplate out;
    out.fab = fab;
    auto h = doc.find("height");
    if (h == doc.end() || !h->is_number() || h->get<double>() <= 0) {
        return Error{fmt::format("part template {0} has no positive \"height\"", name)};
    }
    out.height = h->get<float>();
    auto points = doc.find("points");
    if (points == doc.end() || !points->is_array()) {
        return Error{fmt::format("part template {0} has no \"points\" list", name)};
    }
    // One bad point rejects the whole template, and the message counts points from 0. An empty
    // list passes.
    for (std::size_t i = 0; i < points->size(); ++i) {
        const auto& p = (*points)[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            return Error{fmt::format("part template {0}: point {1} is not [x, y]", name, i)};
        }
        out.points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return out;
}

}  // namespace bonbon
