/*
 * Draws the win rates of calibrated levels against their level number on an in-memory Cairo image
 * and saves it as a PNG. Levels that have a calibration result and are marked calibrated supply
 * the data; a small helper turns level and rate into pixels for all the drawing steps. Later
 * drawing covers earlier drawing, so the order matters: band strip, axes, hard-level squares,
 * agent lines, legend. The picture goes to a temporary file first and is then renamed over the
 * target.
 */
#include "tools/levelgen/plot.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace bonbon::levelgen {
namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 560;
constexpr double kLeft = 70;
constexpr double kRight = 250;  // room for the legend
constexpr double kTop = 40;
constexpr double kBottom = 50;
// Right end of the level axis. A level above this would be drawn past the frame, in the legend's
// room.
constexpr int kLastLevel = 1010;
constexpr int kLevelTick = 100;
constexpr double kDot = 2.6;
constexpr double kFontSize = 14;
// Levels on each side averaged into a point of an agent's line.
constexpr int kSmoothHalf = 7;

struct Rgb {
    double r, g, b;
};

constexpr Rgb kBandFill{0.55, 0.75, 0.95};
constexpr Rgb kHardColour{0.85, 0.15, 0.20};

// Maps data to pixels and wraps the drawing calls used most. It borrows the Cairo context, which
// must outlive it.
class Plot {
  public:
    explicit Plot(cairo_t* cr) : cr_(cr) {}
    // Level 1 falls on the left margin and kLastLevel on the right one: 1080 pixels for 1009
    // steps, so level 1010 is at 70 + 1080 = 1150. Taking a double lets callers ask for half
    // levels.
    double x(double level) const {
        return kLeft + (level - 1) / (kLastLevel - 1) * (kWidth - kLeft - kRight);
    }
    // Cairo's y grows downward, so the rate is flipped: 1 gives 40, 0.5 gives 275 and 0 gives 510.
    double y(double rate) const { return kTop + (1 - rate) * (kHeight - kTop - kBottom); }
    void colour(const Rgb& c, double alpha = 1) {
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
    }
    // ty is the text's baseline, not its top. Centring measures the string in the current font, so
    // the font must be set before this is called.
    void text(double tx, double ty, const std::string& s, bool centred = false) {
        cairo_text_extents_t e;
        cairo_text_extents(cr_, s.c_str(), &e);
        cairo_move_to(cr_, centred ? tx - e.width / 2 : tx, ty);
        cairo_show_text(cr_, s.c_str());
    }
    cairo_t* cr() { return cr_; }

  private:
    cairo_t* cr_;
};

void axes(Plot& p) {
    cairo_t* cr = p.cr();
    cairo_set_line_width(cr, 1);
    for (int i = 0; i <= 10; ++i) {
        const double rate = i / 10.0;
        p.colour({0.85, 0.85, 0.85});
        cairo_move_to(cr, p.x(1), p.y(rate));
        cairo_line_to(cr, p.x(kLastLevel), p.y(rate));
        cairo_stroke(cr);
        p.colour({0.2, 0.2, 0.2});
        p.text(kLeft - 40, p.y(rate) + 5, fmt::format("{:.1f}", rate));
    }
    for (int level = 0; level <= kLastLevel; level += kLevelTick) {
        // Level numbers start at 1, so the tick for 0 is placed and labelled as 1; the rest stay
        // at 100, 200 and so on.
        const double lx = p.x(std::max(1, level));
        p.colour({0.2, 0.2, 0.2});
        cairo_move_to(cr, lx, p.y(0));
        cairo_line_to(cr, lx, p.y(0) + 5);
        cairo_stroke(cr);
        p.text(lx, p.y(0) + 20, std::to_string(std::max(1, level)), true);
    }
    p.colour({0.2, 0.2, 0.2});
    // A rate of 1 is the top edge, so the height is y(0) - y(1), which is positive.
    cairo_rectangle(cr, p.x(1), p.y(1), p.x(kLastLevel) - p.x(1), p.y(0) - p.y(1));
    cairo_stroke(cr);
    p.text((p.x(1) + p.x(kLastLevel)) / 2, kHeight - 10, "level", true);
    p.text(kLeft, kTop - 14,
           fmt::format("win rate along the map: each agent's mean over {} levels, the bands "
                       "aimed at behind",
                       2 * kSmoothHalf + 1));
}

// The agents' lines: the calibration agent, the weak and the strong bound.
struct Line {
    std::string label;
    Rgb colour;
    double width;
    std::vector<std::pair<int, double>> points;  // level, win rate
};

// The mean of the points within `half` levels of each point: the curve a player walking the
// map feels rather than the spread of single levels.
std::vector<std::pair<int, double>> smoothed(const std::vector<std::pair<int, double>>& pts,
                                             int half) {
    std::vector<std::pair<int, double>> out;
    for (const auto& [level, rate] : pts) {
        double sum = 0;
        int n = 0;
        for (const auto& [l, r] : pts) {
            // The window is measured in level numbers, not in list positions, so gaps bring no
            // distant levels in. With half 7, levels 10 and 12 average each other while 30 keeps
            // its own rate. A point is always in its own window, so n is at least 1 at the
            // division.
            if (std::abs(l - level) <= half) {
                sum += r;
                ++n;
            }
        }
        out.emplace_back(level, sum / n);
    }
    return out;
}

void legend(Plot& p, const std::vector<Line>& lines) {
    cairo_t* cr = p.cr();
    double ly = kTop + 10;
    const double lx = kWidth - kRight + 16;
    for (const Line& line : lines) {
        p.colour(line.colour);
        cairo_set_line_width(cr, line.width);
        cairo_move_to(cr, lx - 6, ly - 4);
        cairo_line_to(cr, lx + 8, ly - 4);
        cairo_stroke(cr);
        p.colour({0.2, 0.2, 0.2});
        p.text(lx + 14, ly, line.label);
        ly += 22;
    }
    p.colour(kBandFill, 0.5);
    cairo_rectangle(cr, lx - 6, ly - 10, 14, 10);
    cairo_fill(cr);
    p.colour({0.2, 0.2, 0.2});
    p.text(lx + 14, ly, "aimed band");
    ly += 22;
    p.colour(kHardColour);
    cairo_rectangle(cr, lx - 3, ly - 7, 6, 6);
    cairo_fill(cr);
    p.colour({0.2, 0.2, 0.2});
    p.text(lx + 14, ly, "hard level");
}

}  // namespace

Status drawWinRatePlot(const DesignTable& table, const std::vector<BuiltLevel>& levels,
                       const std::filesystem::path& png) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight), cairo_surface_destroy);
    // Declared after the surface, so it is destroyed before the surface it draws on.
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr.get(), kFontSize);
    Plot p(cr.get());
    const CalibrationTable& r = table.results;
    std::vector<const CalibratedLevel*> found;
    for (const BuiltLevel& l : levels) {
        if (const CalibratedLevel* c = r.find(l.plan.where.level); c && l.stats.calibrated) {
            found.push_back(c);
        }
    }
    // The bands aimed at, level by level, as one shaded strip behind the lines.
    if (!found.empty()) {
        p.colour(kBandFill, 0.45);
        // The outline runs forward along the upper ends of the bands and back along the lower
        // ends. Half a level on either side gives a level a flat step one level wide. Points are
        // joined in the order of the input, which therefore has to be in level order.
        cairo_move_to(cr.get(), p.x(found.front()->level - 0.5), p.y(found.front()->high));
        for (const CalibratedLevel* c : found) {
            cairo_line_to(cr.get(), p.x(c->level - 0.5), p.y(c->high));
            cairo_line_to(cr.get(), p.x(c->level + 0.5), p.y(c->high));
        }
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            cairo_line_to(cr.get(), p.x((*it)->level + 0.5), p.y((*it)->low));
            cairo_line_to(cr.get(), p.x((*it)->level - 0.5), p.y((*it)->low));
        }
        cairo_close_path(cr.get());
        cairo_fill(cr.get());
    }
    // Drawn after the strip so that the grid stays visible over it.
    axes(p);
    std::vector<Line> lines{
        {r.agent + " (calibration)", {0.10, 0.10, 0.10}, 2.4, {}},
        {r.checkAgent + " (weak bound)", {0.90, 0.45, 0.05}, 1.6, {}},
        {r.searchAgent + " (strong bound)", {0.55, 0.20, 0.75}, 1.6, {}},
    };
    for (const CalibratedLevel* c : found) {
        lines[0].points.emplace_back(c->level, c->winRate);
        // The two bounds were not necessarily measured on this level; a missing rate leaves no
        // point, and the line joins the measured levels around it.
        if (c->checkRate) {
            lines[1].points.emplace_back(c->level, *c->checkRate);
        }
        if (c->searchRate) {
            lines[2].points.emplace_back(c->level, *c->searchRate);
        }
    }
    // Agents without points also drop out of the legend. This has to wait until the points are
    // filled in, because that loop addresses the lines by index.
    std::erase_if(lines, [](const Line& l) { return l.points.empty(); });
    // The hard levels: squares at the calibration agent's own rate.
    p.colour(kHardColour);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const BuiltLevel* l = nullptr;
        for (const BuiltLevel& b : levels) {
            if (b.plan.where.level == found[i]->level) {
                l = &b;
                break;
            }
        }
        if (l != nullptr && l->plan.where.hard) {
            // The rate here is not smoothed, so a square can lie well off the agent's line.
            cairo_rectangle(cr.get(), p.x(found[i]->level) - 2.5, p.y(found[i]->winRate) - 2.5, 5,
                            5);
            cairo_fill(cr.get());
        }
    }
    // Reverse order puts the calibration agent's line, first in the list, on top of the bounds.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const auto pts = smoothed(it->points, kSmoothHalf);
        p.colour(it->colour);
        cairo_set_line_width(cr.get(), it->width);
        cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            (i == 0 ? cairo_move_to : cairo_line_to)(cr.get(), p.x(pts[i].first),
                                                     p.y(pts[i].second));
        }
        cairo_stroke(cr.get());
    }
    legend(p, lines);
    cairo_surface_flush(surface.get());
    // Appending to the full path keeps the temporary file in the target's directory, so the rename
    // stays within one file system. If writing fails, an existing picture is left as it was.
    const std::filesystem::path tmp = png.string() + ".part";
    if (cairo_surface_write_to_png(surface.get(), tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
        return Error{fmt::format("{}: cannot be written", png.string())};
    }
    std::error_code ec;
    std::filesystem::rename(tmp, png, ec);
    if (ec) {
        return Error{fmt::format("{}: cannot be replaced: {}", png.string(), ec.message())};
    }
    return {};
}

}  // namespace bonbon::levelgen
