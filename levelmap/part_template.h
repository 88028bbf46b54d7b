// A map part template as its asset package "map/{t}" holds it: the file "p_map_{t}.json" with
// the part's design height and the places of its nodes, lowest level first, in design units
// from the part's centre. The files are written from the drawn templates
// (`bonbon-lab map-parts`), so the places always lie on the road of the part's picture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/geometry.h"

namespace bonbon {

struct PartTemplate {
    int fab = 0;
    float height = 0;
    std::vector<Vec2> points;
};

// The template's name inside its package.
std::string partTemplateName(int fab);
// The file of template `fab`, from the drawn templates.
std::string partTemplateJson(int fab);
// Reads a template file; the error names the template and what is wrong.
Result<PartTemplate> readPartTemplate(std::string_view json, int fab);

}  // namespace bonbon
