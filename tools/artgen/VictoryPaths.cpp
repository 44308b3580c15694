// Victory animations: the closed paths the cards fly along after a win, written as path files in a 1080 x 1920
// frame (y up), their thumbnails, and the catalogue table that ties each path to its picture and price.
#include "Backs.h"
#include "Jobs.h"
#include "Pips.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace artgen {
namespace {

using Path = std::vector<std::pair<double, double>>;

struct Victory {
    std::string name;
    int coins;  // price; the first path is free so every player owns one
    Path (*points)();
};

constexpr double kX = kScreenW / 2.0, kY = kScreenH / 2.0;

Path Circle() {
    Path p;
    for (int i = 0; i < 48; ++i) {
        const double t = 2 * M_PI * i / 48;
        p.push_back({kX + 400 * std::sin(t), kY + 400 * std::cos(t)});
    }
    return p;
}

Path Heart() {
    Path p;
    for (int i = 0; i < 64; ++i) {
        const double t = 2 * M_PI * i / 64;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back({kX + 26 * x, kY + 26 * y + 60});
    }
    return p;
}

Path Infinity() {
    Path p;
    for (int i = 0; i < 64; ++i) {
        const double t = 2 * M_PI * i / 64, d = 1 + std::sin(t) * std::sin(t);
        p.push_back({kX + 460 * std::cos(t) / d, kY + 460 * std::sin(t) * std::cos(t) / d});
    }
    return p;
}

Path StarPath() {
    Path corners, p;
    for (int i = 0; i < 10; ++i) {
        const double a = M_PI / 2 + i * M_PI / 5, r = i % 2 ? 190 : 460;
        corners.push_back({kX + r * std::cos(a), kY + r * std::sin(a)});
    }
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto [x0, y0] = corners[i];
        const auto [x1, y1] = corners[(i + 1) % corners.size()];
        for (int k = 0; k < 4; ++k) p.push_back({x0 + (x1 - x0) * k / 4, y0 + (y1 - y0) * k / 4});
    }
    return p;
}

const std::vector<Victory>& Victories() {
    static const std::vector<Victory> list = {
        {"circle", 0, Circle}, {"heart", 800, Heart}, {"infinity", 1200, Infinity}, {"star", 1600, StarPath}};
    return list;
}

std::string PathText(const Path& path) {
    std::string text;
    char line[48];
    for (const auto& [x, y] : path) {
        std::snprintf(line, sizeof line, "%d %d\n", static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        text += line;
    }
    return text;
}

// A dark tile with the path traced by a chain of tiny cards, as the theme screen shows it.
void Thumbnail(Image& image, const Path& path) {
    cairo_t* cr = image.cr();
    const double size = image.width();
    RoundedRect(cr, 2, 2, size - 4, size - 4, 28);
    cairo_pattern_t* bg = cairo_pattern_create_radial(size / 2, size / 2, 10, size / 2, size / 2, size * 0.7);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.16, 0.42, 0.30);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.05, 0.18, 0.12);
    cairo_set_source(cr, bg);
    cairo_fill(cr);
    cairo_pattern_destroy(bg);
    // The frame maps 1000 px of the 1080 x 1920 frame onto the tile; y is flipped because the file's y points up.
    const double scale = (size - 60) / 1000.0;
    auto at = [&](const std::pair<double, double>& p) {
        return std::pair{size / 2 + (p.first - kX) * scale, size / 2 - (p.second - kY) * scale};
    };
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xffe27a, 0.45));
    for (size_t i = 0; i <= path.size(); ++i) {
        const auto [x, y] = at(path[i % path.size()]);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    // Cards sit at equal distances along the closed path, however unevenly its points are spaced.
    std::vector<double> along{0};
    for (size_t i = 1; i <= path.size(); ++i) {
        const auto [ax, ay] = path[i - 1];
        const auto [bx, by] = path[i % path.size()];
        along.push_back(along.back() + std::hypot(bx - ax, by - ay));
    }
    constexpr int kCards = 14;
    size_t seg = 0;
    for (int n = 0; n < kCards; ++n) {
        const double target = along.back() * n / kCards;
        while (along[seg + 1] < target) ++seg;
        const double u = (target - along[seg]) / std::max(1e-9, along[seg + 1] - along[seg]);
        const auto [ax, ay] = path[seg];
        const auto [bx, by] = path[(seg + 1) % path.size()];
        const auto [x, y] = at({ax + (bx - ax) * u, ay + (by - ay) * u});
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, 0.25 * std::sin(static_cast<double>(n)));
        RoundedRect(cr, -11, -15, 22, 30, 4);
        SetColor(cr, Hex(0xffffff));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        SetColor(cr, Hex(0x7a8290));
        cairo_stroke(cr);
        const int suit = n % 4;
        DrawPip(cr, suit, 0, 0, 14, false, suit % 2 ? Hex(0xc8182f) : Hex(0x1b1d24));
        cairo_restore(cr);
    }
}

}  // namespace

void AddVictoryJobs(Jobs& jobs, Output& out) {
    std::string table;
    for (const Victory& v : Victories()) {
        table += v.name + ".txt," + v.name + ".png," + std::to_string(v.coins) + "\n";
        jobs.push_back([&out, v] {
            const Path path = v.points();
            out.Text("assets/builds/config/paths/" + v.name + ".txt", PathText(path));
            Image image(240, 240);
            Thumbnail(image, path);
            out.Png(image, "assets/builds/themes/play_animations/" + v.name + ".png");
        });
    }
    jobs.push_back([&out, table] { out.Text("assets/builds/config/poker_paths_config.csv", table); });
}

}  // namespace artgen
