#include "graphics/RandomDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <utility>

namespace harlix::testing {
namespace {

using graphics::NativeRenderCommandColor;
using graphics::NativeRenderCommandGradientPattern;
using graphics::NativeRenderCommandGraphicsOutput;

// What cairo and Skia draw of these drawings is right, and costs them
// milliseconds at most, so that whatever the output draws otherwise is the
// doing of the layer in front of them:
// - Points lie within FAR_REACH pixels of the target; a path now and then
//   runs on to BEYOND_REACH, past the box of 131,072 pixels round the clip
//   that the Cairo output cuts to (Skia's reaches 4,096 pixels beyond what a
//   stroke can show). Arcs reach no farther than their radius from a centre
//   near the target, a rectangle's sides are at most LONGEST_SIDE long.
// - cairo rasterises an edge whose spans along x and y multiply to more than
//   about 3.6e10 square pixels wrongly: no line, no curve (the box of its
//   control points), no quarter of an arc and no line that closes a subpath
//   spans more than EDGE_AREA, a third of that.
// - A dashed stroke walks at most MOST_DASH_PERIODS periods of its dashes,
//   and each period is at least SHORTEST_PERIOD pixels long, every dash and
//   gap at least a pixel, but for dots of no length between round or square
//   caps.
// - Lines are at most WIDEST_LINE pixels wide, miter limits at most 12, and
//   the transform scales by 1/4 to 4: a stroke reaches at most a few hundred
//   pixels beyond its path.
// - The curves and arcs of a dashed stroke reach no farther than
//   AROUND_REACH: the backends measure a curve's dashes along a flattening of
//   it in their own precision, cairo's fixed point and Skia's floats, which
//   over tens of thousands of pixels falls short of its length by a pixel
//   (28,557.158 units of a cubic measured by Skia as 28,556.961), and the
//   dashes beyond that lie at the mercy of their rounding.
// - User space is scrolled into view from as far as 2^20 units, where floats
//   still hold a point to an eighth of a unit, under a transform they hold
//   exactly; an image is placed at whole units there.
constexpr double FAR_REACH = 50000;
constexpr double BEYOND_REACH = 150000;
constexpr double AROUND_REACH = 5000;
constexpr double EDGE_AREA = 1.2e10;
constexpr double LARGEST_RADIUS = 100000;
constexpr double LONGEST_SIDE = 100000;
constexpr double MOST_DASH_PERIODS = 20000;
constexpr double SHORTEST_PERIOD = 2;
constexpr double WIDEST_LINE = 40;
constexpr double HIGHEST_MITER_LIMIT = 12;
constexpr double SCROLLS[] = {70000, 262144, 1048576};

constexpr int CAP_BUTT = 0;
constexpr double FULL_TURN = 2 * std::numbers::pi;

struct Point {
    double x;
    double y;
};

// How far from the target a path's points lie: close round what can show,
// a little beyond, far beyond, and beyond the Cairo output's box.
enum class Reach { NEAR, AROUND, FAR, BEYOND };

// Where user space lies on the target: device = shift + turn * scale * (user
// - scroll), as translate, rotate, scale and translate again make it.
struct Placement {
    double shiftX = 0;
    double shiftY = 0;
    double angle = 0;
    double scaleX = 1;
    double scaleY = 1;
    double scrollX = 0;
    double scrollY = 0;

    Point toDevice(Point user) const {
        const double x = scaleX * (user.x - scrollX);
        const double y = scaleY * (user.y - scrollY);
        return {shiftX + std::cos(angle) * x - std::sin(angle) * y,
                shiftY + std::sin(angle) * x + std::cos(angle) * y};
    }
    Point toUser(Point device) const {
        const double x = device.x - shiftX;
        const double y = device.y - shiftY;
        return {scrollX + (std::cos(angle) * x + std::sin(angle) * y) / scaleX,
                scrollY + (-std::sin(angle) * x + std::cos(angle) * y) / scaleY};
    }
    double smallestScale() const { return std::min(std::fabs(scaleX), std::fabs(scaleY)); }
    double largestScale() const { return std::max(std::fabs(scaleX), std::fabs(scaleY)); }
};

double areaBetween(Point a, Point b) {
    return std::fabs(a.x - b.x) * std::fabs(a.y - b.y);
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class Generator {
public:
    Generator(DrawingChoices& choices, const DrawingFrame& frame) : choices(choices), frame(frame) {
        view = frame.tiled ? Box{static_cast<double>(frame.tileLeft), static_cast<double>(frame.tileTop),
                                 static_cast<double>(frame.tileLeft + DrawingFrame::TILE_SIDE),
                                 static_cast<double>(frame.tileTop + DrawingFrame::TILE_SIDE)}
                           : Box{0, 0, static_cast<double>(frame.width), static_cast<double>(frame.height)};
    }

    std::vector<DrawingStep> take() {
        const int items = 1 + choices.below(4);
        for (int i = 0; i < items; ++i) {
            item();
        }
        return std::move(steps);
    }

private:
    struct Box {
        double left;
        double top;
        double right;
        double bottom;
    };

    void add(DrawingOp op, std::vector<double> values = {}) { steps.push_back({op, std::move(values)}); }

    // One drawing under a transform of its own, in a source of its own.
    void item() {
        add(DrawingOp::SAVE);
        place();
        source();
        const bool clips = choices.chance(0.2);
        if (clips) {
            path(true);
            add(DrawingOp::SET_FILL_RULE, {static_cast<double>(choices.below(2))});
            add(DrawingOp::CLIP);
        }
        if (!clips || choices.chance(0.3)) {
            drawPath();
        } else if (choices.chance(0.6)) {
            add(DrawingOp::PAINT);
        } else {
            const Point at = placement.toUser(nearPoint());
            add(DrawingOp::PAINT_IMAGE, {at.x, at.y});
        }
        add(DrawingOp::RESTORE);
    }

    void place() {
        placement = {};
        if (choices.chance(0.5)) {
            return;
        }
        // Far user space is scrolled into view only under a transform that
        // floats hold exactly there, where Skia's own rounding of it would
        // move what it draws by a fraction of a pixel: shifted by whole
        // pixels, unturned, scaled by a power of two no larger than one.
        const bool scrolled = choices.chance(0.4);
        placement.shiftX = choices.between(view.left, view.right);
        placement.shiftY = choices.between(view.top, view.bottom);
        if (scrolled) {
            placement.shiftX = std::round(placement.shiftX);
            placement.shiftY = std::round(placement.shiftY);
        }
        add(DrawingOp::TRANSLATE, {placement.shiftX, placement.shiftY});
        if (!scrolled && choices.chance(0.4)) {
            placement.angle = choices.between(-std::numbers::pi, std::numbers::pi);
            add(DrawingOp::ROTATE, {placement.angle});
        }
        if (choices.chance(0.5)) {
            placement.scaleX = scrolled ? std::exp2(-choices.below(3)) : std::exp2(choices.between(-2, 2));
            placement.scaleY =
                    choices.chance(0.5) || scrolled ? placement.scaleX : std::exp2(choices.between(-2, 2));
            add(DrawingOp::SCALE, {placement.scaleX, placement.scaleY});
        }
        if (scrolled) {
            placement.scrollX = choices.oneOf(SCROLLS) * (choices.chance(0.5) ? 1 : -1);
            placement.scrollY = choices.chance(0.5) ? 0 : choices.oneOf(SCROLLS);
            add(DrawingOp::TRANSLATE, {-placement.scrollX, -placement.scrollY});
        }
    }

    NativeRenderCommandColor colour() {
        return {static_cast<float>(choices.between(0, 1)), static_cast<float>(choices.between(0, 1)),
                static_cast<float>(choices.between(0, 1)), static_cast<float>(choices.between(0.35, 1))};
    }

    void source() {
        const int kind = choices.below(20);
        if (kind < 9) {
            const NativeRenderCommandColor c = colour();
            add(DrawingOp::SET_COLOR, {c.r, c.g, c.b, c.a});
        } else if (kind < 16) {
            const bool linear = kind < 13;
            const Point from = placement.toUser(nearPoint());
            const Point to = placement.toUser(nearPoint());
            const double scale = placement.largestScale();
            std::vector<double> values =
                    linear ? std::vector<double>{from.x, from.y, to.x, to.y}
                           : std::vector<double>{from.x, from.y, choices.between(0, 60) / scale,
                                                 to.x,   to.y,   choices.between(20, 400) / scale};
            double offset = 0;
            const int stops = 2 + choices.below(2);
            for (int i = 0; i < stops; ++i) {
                offset = i + 1 == stops ? 1 : choices.between(offset, 1);
                const NativeRenderCommandColor c = colour();
                values.insert(values.end(), {offset, c.r, c.g, c.b, c.a});
            }
            add(linear ? DrawingOp::SET_LINEAR_GRADIENT : DrawingOp::SET_RADIAL_GRADIENT, std::move(values));
        } else {
            // At whole units, which floats hold exactly far out.
            const Point at = placement.toUser(nearPoint());
            add(DrawingOp::SET_IMAGE_SOURCE, {std::round(at.x), std::round(at.y)});
        }
    }

    void drawPath() {
        const int action = choices.below(10);
        // Skia places the ends of dashes in floats, which hold a point to an
        // eighth of a unit 2^20 units out: scrolled in from there, strokes are
        // not dashed.
        const bool scrolled = placement.scrollX != 0 || placement.scrollY != 0;
        dashed = action >= 4 && choices.chance(0.4) && !scrolled;
        const double length = path(action < 5);
        if (action < 4) {
            add(DrawingOp::SET_FILL_RULE, {static_cast<double>(choices.below(2))});
            add(DrawingOp::FILL);
            return;
        }
        if (action == 4) {
            add(DrawingOp::SET_FILL_RULE, {static_cast<double>(choices.below(2))});
            add(DrawingOp::FILL_PRESERVE);
        }
        strokeStyle(length);
        add(DrawingOp::STROKE);
    }

    void strokeStyle(double length) {
        const double widths[] = {choices.between(0.5, 4), choices.between(0.5, 4), choices.between(4, 16),
                                 choices.between(16, WIDEST_LINE)};
        const double width = choices.oneOf(widths);
        add(DrawingOp::SET_LINE_WIDTH, {width / placement.largestScale()});
        const int cap = choices.below(3);
        add(DrawingOp::SET_LINE_CAP, {static_cast<double>(cap)});
        add(DrawingOp::SET_LINE_JOIN, {static_cast<double>(choices.below(3))});
        add(DrawingOp::SET_MITER_LIMIT, {choices.between(1, HIGHEST_MITER_LIMIT)});
        if (dashed) {
            dashes(length, cap);
        }
    }

    // Dashes measured in user space no shorter, in pixels, than asked.
    void dashes(double length, int cap) {
        const int counts[] = {2, 2, 2, 4, 4, 1, 3};
        const int count = choices.oneOf(counts);
        std::vector<double> pixels;
        for (int i = 0; i < count; ++i) {
            pixels.push_back(choices.between(1, 30));
        }
        if (cap != CAP_BUTT && count % 2 == 0 && choices.chance(0.2)) {
            pixels[0] = 0;
        }
        double period = 0;
        for (double dash : pixels) {
            period += dash;
        }
        const double shortest = std::max(SHORTEST_PERIOD, length / MOST_DASH_PERIODS);
        const double lengthening = std::max(1.0, shortest / period) / placement.smallestScale();
        std::vector<double> values{choices.between(0, period) * lengthening};
        for (double dash : pixels) {
            values.push_back(dash * lengthening);
        }
        add(DrawingOp::SET_DASH, std::move(values));
    }

    // Builds a path of a few subpaths; answers its length in pixels.
    double path(bool area) {
        const Reach reaches[] = {Reach::NEAR,   Reach::NEAR, Reach::NEAR, Reach::NEAR,   Reach::AROUND,
                                 Reach::AROUND, Reach::FAR,  Reach::FAR,  Reach::BEYOND, Reach::BEYOND};
        reach = choices.oneOf(reaches);
        length = 0;
        const int subpaths = 1 + choices.below(3);
        for (int i = 0; i < subpaths; ++i) {
            subpath(area);
        }
        return length;
    }

    void subpath(bool area) {
        const int kind = choices.below(10);
        const Reach pathReach = reach;
        if (dashed && kind >= 3 && kind < 8) {
            reach = std::min(reach, Reach::AROUND);
        }
        curvedSubpath(area, kind);
        reach = pathReach;
    }

    void curvedSubpath(bool area, int kind) {
        if (kind < 3) {
            moveTo(point());
            const int lines = 1 + choices.below(4);
            for (int i = 0; i < lines; ++i) {
                lineTo(point());
            }
        } else if (kind < 5) {
            moveTo(point());
            const int curves = 1 + choices.below(2);
            for (int i = 0; i < curves; ++i) {
                curveTo(point());
            }
        } else if (kind < 8) {
            arc();
        } else if (kind < 9) {
            moveTo(nearPoint());
            add(DrawingOp::CLOSE_PATH);
            return;
        } else {
            rectangle();
            return;
        }
        const bool closed = choices.chance(0.4);
        // Filled or closed, the subpath ends with a line back to its start.
        if ((area || closed) && areaBetween(current, start) > EDGE_AREA) {
            lineTo({start.x, current.y});
        }
        if (closed) {
            add(DrawingOp::CLOSE_PATH);
            current = start;
        }
    }

    Point nearPoint() {
        const double margin = 0.25 * std::max(view.right - view.left, view.bottom - view.top) + 8;
        return {choices.between(view.left - margin, view.right + margin),
                choices.between(view.top - margin, view.bottom + margin)};
    }

    double reachOf(Reach r) const {
        switch (r) {
            case Reach::NEAR:
                break;
            case Reach::AROUND:
                return AROUND_REACH;
            case Reach::FAR:
                return FAR_REACH;
            case Reach::BEYOND:
                return BEYOND_REACH;
        }
        return 0;
    }

    // Half of a path's points lie near what can show, so that its lines
    // cross into view.
    Point point() {
        if (reach == Reach::NEAR || choices.chance(0.5)) {
            return nearPoint();
        }
        const double r = reachOf(reach);
        return {choices.between(-r, frame.width + r), choices.between(-r, frame.height + r)};
    }

    // The point, moved towards `from` along its shorter span where the line
    // from `from` would span more than EDGE_AREA.
    static Point within(Point from, Point to) {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        if (areaBetween(from, to) <= EDGE_AREA) {
            return to;
        }
        if (std::fabs(dx) < std::fabs(dy)) {
            return {from.x + std::copysign(EDGE_AREA / std::fabs(dy), dx), to.y};
        }
        return {to.x, from.y + std::copysign(EDGE_AREA / std::fabs(dx), dy)};
    }

    void moveTo(Point device) {
        const Point user = placement.toUser(device);
        add(DrawingOp::MOVE_TO, {user.x, user.y});
        start = current = device;
    }

    void lineTo(Point device) {
        const Point to = within(current, device);
        const Point user = placement.toUser(to);
        add(DrawingOp::LINE_TO, {user.x, user.y});
        length += distance(current, to);
        current = to;
    }

    // A curve whose control points bend it off its chord, pulled onto the
    // chord as far as EDGE_AREA asks.
    void curveTo(Point device) {
        const Point to = within(current, device);
        double bends[] = {choices.between(-1, 1), choices.between(-1, 1)};
        double along[] = {choices.between(-0.3, 1.3), choices.between(-0.3, 1.3)};
        Point controls[2];
        for (int attempt = 0;; ++attempt) {
            for (int i = 0; i < 2; ++i) {
                controls[i] = {current.x + (to.x - current.x) * along[i] - (to.y - current.y) * bends[i],
                               current.y + (to.y - current.y) * along[i] + (to.x - current.x) * bends[i]};
            }
            const Point corners[] = {current, controls[0], controls[1], to};
            const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
            const auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
            if ((right - left) * (bottom - top) <= EDGE_AREA || attempt == 64) {
                break;
            }
            for (int i = 0; i < 2; ++i) {
                bends[i] = attempt < 60 ? bends[i] / 2 : 0;
                along[i] = std::clamp(along[i], 0.0, 1.0);
            }
        }
        std::vector<double> values;
        for (Point p : {controls[0], controls[1], to}) {
            const Point user = placement.toUser(p);
            values.insert(values.end(), {user.x, user.y});
        }
        add(DrawingOp::CURVE_TO, std::move(values));
        length += distance(current, controls[0]) + distance(controls[0], controls[1]) +
                  distance(controls[1], to);
        current = to;
    }

    // An arc in user space, round in pixels where the scale is even, from a
    // centre near the target when its radius reaches far, at times a pie
    // from its centre.
    void arc() {
        const double largest = std::min(LARGEST_RADIUS, std::max(reachOf(reach), 200.0));
        const double radius = std::exp(choices.between(std::log(2.0), std::log(largest)));
        const Point centre = radius > AROUND_REACH ? nearPoint() : point();
        const Point userCentre = placement.toUser(centre);
        const double userRadius = radius / placement.largestScale();
        const double first = choices.between(-FULL_TURN, FULL_TURN);
        const double sweep = choices.chance(0.1) ? FULL_TURN : choices.between(0.05, FULL_TURN);
        const bool negative = choices.chance(0.3);
        const double last = negative ? first - sweep : first + sweep;
        const auto onArc = [&](double angle) {
            return placement.toDevice({userCentre.x + userRadius * std::cos(angle),
                                       userCentre.y + userRadius * std::sin(angle)});
        };
        if (choices.chance(0.4)) {
            moveTo(centre);
        }
        const Point arcStart = onArc(first);
        if (!hasCurrent() || areaBetween(current, arcStart) > EDGE_AREA) {
            moveTo(arcStart);
        }
        length += distance(current, arcStart) + radius * sweep;
        add(negative ? DrawingOp::ARC_NEGATIVE : DrawingOp::ARC,
            {userCentre.x, userCentre.y, userRadius, first, last});
        current = onArc(last);
    }

    // Between two points, its sides at most LONGEST_SIDE pixels long.
    void rectangle() {
        const Point corner = placement.toUser(point());
        const Point opposite = placement.toUser(point());
        const double longest = LONGEST_SIDE / placement.largestScale();
        const double width = std::clamp(opposite.x - corner.x, -longest, longest);
        const double height = std::clamp(opposite.y - corner.y, -longest, longest);
        add(DrawingOp::RECTANGLE, {corner.x, corner.y, width, height});
        length += 2 * (std::fabs(width) + std::fabs(height)) * placement.largestScale();
    }

    // Whether the path has a current point where the generator knows it.
    bool hasCurrent() const {
        if (steps.empty()) {
            return false;
        }
        const DrawingOp last = steps.back().op;
        return last == DrawingOp::MOVE_TO || last == DrawingOp::LINE_TO || last == DrawingOp::CURVE_TO ||
               last == DrawingOp::ARC || last == DrawingOp::ARC_NEGATIVE;
    }

    DrawingChoices& choices;
    const DrawingFrame frame;
    Box view{};
    std::vector<DrawingStep> steps;
    Placement placement;
    Reach reach = Reach::NEAR;
    bool dashed = false;
    double length = 0;
    Point start{};
    Point current{};
};

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string listOf(const double* values, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : ", ") + number(values[i]);
    }
    return text;
}

const char* nameOf(DrawingOp op) {
    switch (op) {
        case DrawingOp::SAVE:
            return "save";
        case DrawingOp::RESTORE:
            return "restore";
        case DrawingOp::TRANSLATE:
            return "translate";
        case DrawingOp::ROTATE:
            return "rotate";
        case DrawingOp::SCALE:
            return "scale";
        case DrawingOp::MOVE_TO:
            return "moveTo";
        case DrawingOp::LINE_TO:
            return "lineTo";
        case DrawingOp::CURVE_TO:
            return "curveTo";
        case DrawingOp::ARC:
            return "arc";
        case DrawingOp::ARC_NEGATIVE:
            return "arcNegative";
        case DrawingOp::RECTANGLE:
            return "rectangle";
        case DrawingOp::CLOSE_PATH:
            return "closePath";
        case DrawingOp::SET_LINE_WIDTH:
            return "setLineWidth";
        case DrawingOp::SET_LINE_CAP:
            return "setLineCap";
        case DrawingOp::SET_LINE_JOIN:
            return "setLineJoin";
        case DrawingOp::SET_MITER_LIMIT:
            return "setMiterLimit";
        case DrawingOp::SET_DASH:
            return "setDash";
        case DrawingOp::SET_FILL_RULE:
            return "setFillRule";
        case DrawingOp::SET_COLOR:
            return "doSetColor";
        case DrawingOp::SET_LINEAR_GRADIENT:
            return "setLinearGradient";
        case DrawingOp::SET_RADIAL_GRADIENT:
            return "setRadialGradient";
        case DrawingOp::SET_IMAGE_SOURCE:
            return "setImageSource";
        case DrawingOp::FILL:
            return "fill";
        case DrawingOp::FILL_PRESERVE:
            return "fillPreserve";
        case DrawingOp::STROKE:
            return "stroke";
        case DrawingOp::CLIP:
            return "clip";
        case DrawingOp::PAINT:
            return "paint";
        case DrawingOp::PAINT_IMAGE:
            return "paintOffscreenImage";
    }
    return "?";
}

// A gradient's geometry takes the first values, its stops the rest.
void addStops(NativeRenderCommandGradientPattern& gradient, const std::vector<double>& values, size_t first) {
    for (size_t i = first; i + 5 <= values.size(); i += 5) {
        gradient.addColorStop(values[i],
                              {static_cast<float>(values[i + 1]), static_cast<float>(values[i + 2]),
                               static_cast<float>(values[i + 3]), static_cast<float>(values[i + 4])});
    }
}

}  // namespace

void RandomDrawing::drawOn(NativeRenderCommandGraphicsOutput& output, DrawingImage& image) const {
    // Each set as the source while it is drawn with.
    std::vector<std::unique_ptr<NativeRenderCommandGradientPattern>> gradients;
    for (const DrawingStep& step : steps) {
        const std::vector<double>& v = step.values;
        switch (step.op) {
            case DrawingOp::SAVE:
                output.save();
                break;
            case DrawingOp::RESTORE:
                output.restore();
                break;
            case DrawingOp::TRANSLATE:
                output.translate(v[0], v[1]);
                break;
            case DrawingOp::ROTATE:
                output.rotate(v[0]);
                break;
            case DrawingOp::SCALE:
                output.scale(v[0], v[1]);
                break;
            case DrawingOp::MOVE_TO:
                output.moveTo(v[0], v[1]);
                break;
            case DrawingOp::LINE_TO:
                output.lineTo(v[0], v[1]);
                break;
            case DrawingOp::CURVE_TO:
                output.curveTo(v[0], v[1], v[2], v[3], v[4], v[5]);
                break;
            case DrawingOp::ARC:
                output.arc(v[0], v[1], v[2], v[3], v[4]);
                break;
            case DrawingOp::ARC_NEGATIVE:
                output.arcNegative(v[0], v[1], v[2], v[3], v[4]);
                break;
            case DrawingOp::RECTANGLE:
                output.rectangle(v[0], v[1], v[2], v[3]);
                break;
            case DrawingOp::CLOSE_PATH:
                output.closePath();
                break;
            case DrawingOp::SET_LINE_WIDTH:
                output.setLineWidth(v[0]);
                break;
            case DrawingOp::SET_LINE_CAP:
                output.setLineCap(static_cast<unsigned>(v[0]));
                break;
            case DrawingOp::SET_LINE_JOIN:
                output.setLineJoin(static_cast<unsigned>(v[0]));
                break;
            case DrawingOp::SET_MITER_LIMIT:
                output.setMiterLimit(v[0]);
                break;
            case DrawingOp::SET_DASH:
                output.setDash(v.data() + 1, static_cast<int>(v.size() - 1), v[0]);
                break;
            case DrawingOp::SET_FILL_RULE:
                output.setFillRule(static_cast<int>(v[0]));
                break;
            case DrawingOp::SET_COLOR:
                output.doSetColor({static_cast<float>(v[0]), static_cast<float>(v[1]),
                                   static_cast<float>(v[2]), static_cast<float>(v[3])});
                break;
            case DrawingOp::SET_LINEAR_GRADIENT:
                gradients.emplace_back(output.createLinearGradient(v[0], v[1], v[2], v[3]));
                addStops(*gradients.back(), v, 4);
                output.setColorPattern(gradients.back().get());
                break;
            case DrawingOp::SET_RADIAL_GRADIENT:
                gradients.emplace_back(output.createRadialGradient(v[0], v[1], v[2], v[3], v[4], v[5]));
                addStops(*gradients.back(), v, 6);
                output.setColorPattern(gradients.back().get());
                break;
            case DrawingOp::SET_IMAGE_SOURCE:
                image.setAsSource(output, v[0], v[1]);
                break;
            case DrawingOp::FILL:
                output.fill();
                break;
            case DrawingOp::FILL_PRESERVE:
                output.fillPreserve();
                break;
            case DrawingOp::STROKE:
                output.stroke();
                break;
            case DrawingOp::CLIP:
                output.clip();
                break;
            case DrawingOp::PAINT:
                output.paint();
                break;
            case DrawingOp::PAINT_IMAGE:
                output.paintOffscreenImage(image.offScreenImage(), v[0], v[1], 0);
                break;
        }
    }
}

Scene RandomDrawing::scene() const {
    return [drawing = *this](NativeRenderCommandGraphicsOutput& output, DrawingImage& image) {
        drawing.drawOn(output, image);
    };
}

std::string RandomDrawing::text() const {
    std::string text = "on " + frame.text() + ":\n";
    for (const DrawingStep& step : steps) {
        text += std::string("  ") + nameOf(step.op) + "(";
        const std::vector<double>& v = step.values;
        if (step.op == DrawingOp::SET_DASH) {
            text += "{" + listOf(v.data() + 1, v.size() - 1) + "}, " + number(v[0]);
        } else if (step.op == DrawingOp::PAINT_IMAGE) {
            text += "image, " + listOf(v.data(), v.size()) + ", 0";
        } else {
            text += listOf(v.data(), v.size());
        }
        text += ");\n";
    }
    return text;
}

DrawingFrame randomFrame(DrawingChoices& choices) {
    const DrawingFrame sizes[] = {{800, 600}, {800, 600}, {640, 480}, {640, 480},  {640, 480},
                                  {800, 600}, {640, 480}, {800, 600}, {1920, 1080}};
    return withRandomTile(choices, choices.oneOf(sizes));
}

DrawingFrame withRandomTile(DrawingChoices& choices, DrawingFrame frame) {
    if (frame.width >= DrawingFrame::TILE_SIDE && frame.height >= DrawingFrame::TILE_SIDE &&
        choices.chance(0.25)) {
        frame.tiled = true;
        frame.tileLeft = choices.below(frame.width - DrawingFrame::TILE_SIDE + 1);
        frame.tileTop = choices.below(frame.height - DrawingFrame::TILE_SIDE + 1);
    }
    return frame;
}

RandomDrawing randomDrawing(DrawingChoices& choices, const DrawingFrame& frame) {
    return {frame, Generator(choices, frame).take()};
}

}  // namespace harlix::testing
