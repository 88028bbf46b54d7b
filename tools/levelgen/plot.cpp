#include "tools/levelgen/plot.h"

#include <cairo.h>
#include <fmt/format.h>

#include <array>
#include <memory>

namespace bonbon::levelgen {
namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 560;
constexpr double kLeft = 70;
constexpr double kRight = 170;  // room for the legend
constexpr double kTop = 40;
constexpr double kBottom = 50;
constexpr int kLastLevel = 1010;
constexpr int kLevelTick = 100;
constexpr double kDot = 2.6;
constexpr double kFontSize = 14;
constexpr double kTurn = 6.283185307179586;  // a full circle, in radians

struct Rgb {
    double r, g, b;
};

// The bands from the easiest, and their colours.
constexpr std::array<const char*, 4> kBandOrder{"easy", "medium", "hard", "tough"};
constexpr std::array<Rgb, 4> kBandColour{
    {{0.20, 0.65, 0.30}, {0.15, 0.45, 0.85}, {0.95, 0.55, 0.10}, {0.85, 0.15, 0.20}}};
constexpr Rgb kOther{0.4, 0.4, 0.4};

Rgb bandColour(const std::string& band) {
    for (std::size_t i = 0; i < kBandOrder.size(); ++i) {
        if (band == kBandOrder[i]) {
            return kBandColour[i];
        }
    }
    return kOther;
}

class Plot {
  public:
    explicit Plot(cairo_t* cr) : cr_(cr) {}
    double x(double level) const {
        return kLeft + (level - 1) / (kLastLevel - 1) * (kWidth - kLeft - kRight);
    }
    double y(double rate) const { return kTop + (1 - rate) * (kHeight - kTop - kBottom); }
    void colour(const Rgb& c, double alpha = 1) {
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
    }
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
        const double lx = p.x(std::max(1, level));
        p.colour({0.2, 0.2, 0.2});
        cairo_move_to(cr, lx, p.y(0));
        cairo_line_to(cr, lx, p.y(0) + 5);
        cairo_stroke(cr);
        p.text(lx, p.y(0) + 20, std::to_string(std::max(1, level)), true);
    }
    p.colour({0.2, 0.2, 0.2});
    cairo_rectangle(cr, p.x(1), p.y(1), p.x(kLastLevel) - p.x(1), p.y(0) - p.y(1));
    cairo_stroke(cr);
    p.text((p.x(1) + p.x(kLastLevel)) / 2, kHeight - 10, "level", true);
    p.text(kLeft, kTop - 14, "bot win rate per level (calibration agent; rings: check agent)");
}

void legend(Plot& p, const DesignTable& table) {
    cairo_t* cr = p.cr();
    double ly = kTop + 10;
    const double lx = kWidth - kRight + 20;
    for (std::size_t i = 0; i < kBandOrder.size(); ++i) {
        const auto it = table.bands.find(kBandOrder[i]);
        if (it == table.bands.end()) {
            continue;
        }
        p.colour(kBandColour[i]);
        cairo_new_path(cr);
        cairo_arc(cr, lx, ly - 4, 4, 0, kTurn);
        cairo_fill(cr);
        p.colour({0.2, 0.2, 0.2});
        p.text(lx + 10, ly,
               fmt::format("{} {:.2f}-{:.2f}", kBandOrder[i], it->second.low, it->second.high));
        ly += 22;
    }
    p.colour({0.2, 0.2, 0.2});
    cairo_new_path(cr);
    cairo_rectangle(cr, lx - 4, ly - 8, 8, 8);
    cairo_stroke(cr);
    p.text(lx + 10, ly, "hard level");
    ly += 22;
    cairo_new_path(cr);
    cairo_arc(cr, lx, ly - 4, 5, 0, kTurn);
    cairo_stroke(cr);
    p.text(lx + 10, ly, "check agent");
}

}  // namespace

Status drawWinRatePlot(const DesignTable& table, const std::vector<BuiltLevel>& levels,
                       const std::filesystem::path& png) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr.get(), kFontSize);
    Plot p(cr.get());
    axes(p);
    // Each level's band first, as a light bar behind the points.
    cairo_set_line_width(cr.get(), 1.2);
    for (const BuiltLevel& l : levels) {
        if (const CalibratedLevel* c = table.results.find(l.plan.where.level);
            c != nullptr && l.stats.calibrated) {
            p.colour(bandColour(c->band), 0.25);
            cairo_move_to(cr.get(), p.x(c->level), p.y(c->low));
            cairo_line_to(cr.get(), p.x(c->level), p.y(c->high));
            cairo_stroke(cr.get());
        }
    }
    for (const BuiltLevel& l : levels) {
        const CalibratedLevel* c = table.results.find(l.plan.where.level);
        if (c == nullptr || !l.stats.calibrated) {
            continue;
        }
        const double px = p.x(c->level);
        p.colour(bandColour(c->band));
        if (l.plan.where.hard) {
            cairo_rectangle(cr.get(), px - kDot, p.y(c->winRate) - kDot, 2 * kDot, 2 * kDot);
            cairo_fill(cr.get());
        } else {
            cairo_arc(cr.get(), px, p.y(c->winRate), kDot, 0, kTurn);
            cairo_fill(cr.get());
        }
        if (c->checkRate) {
            cairo_set_line_width(cr.get(), 1);
            p.colour({0.1, 0.1, 0.1}, 0.8);
            cairo_arc(cr.get(), px, p.y(*c->checkRate), kDot + 2, 0, kTurn);
            cairo_stroke(cr.get());
        }
    }
    legend(p, table);
    cairo_surface_flush(surface.get());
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
