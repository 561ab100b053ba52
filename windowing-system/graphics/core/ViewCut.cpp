#include "windowing-system/graphics/core/ViewCut.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "windowing-system/graphics/core/PathCurve.h"

namespace harlix::graphics {

namespace {

// A piece of curve this small is drawn as its chord: it lies within a 256th
// of a pixel, the finest step of cairo's device space, of it.
constexpr double SMALLEST_PIECE = 1.0 / 256;
// At most this many spikes give back the length of one stretch: more would
// only be needed for dashes longer than a million pixels, whose phase the box
// then leaves as it is.
constexpr int MOST_SPIKES = 32;
// How far beyond what can show a dashed stroke runs as it was built: a
// frame's geometry that runs on a few thousand pixels beyond the target, or a
// tile's beyond the tile, is dashed exactly as it is, where the backends'
// rounding of a spike's tip and of the dashes along a path drawn differently
// moves the dashes by a fraction of a pixel. The dasher walks no farther than
// that beyond what shows.
constexpr double DASHED_ROOM = 4096;

PathPoint along(PathPoint from, PathPoint to, double t) {
    return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
}

double lengthOf(const LinearMap& measure, PathPoint from, PathPoint to) {
    return measure.lengthOf(to.x - from.x, to.y - from.y);
}

// The part of the line from `from` to `to` within the box, as the parameters
// where it enters and leaves it; empty when entering > leaving.
struct Span {
    double entering = 0;
    double leaving = 1;

    bool empty() const { return entering > leaving; }
};

Span spanWithin(const DeviceBox& box, PathPoint from, PathPoint to) {
    Span span;
    const auto limit = [&span](double delta, double room) {
        // room: how far the line may move along delta before it leaves; the
        // line runs parallel to a side when delta is 0.
        if (delta == 0) {
            if (room < 0) {
                span = {1, 0};
            }
            return;
        }
        const double t = room / delta;
        if (delta < 0) {
            span.entering = std::max(span.entering, t);
        } else {
            span.leaving = std::min(span.leaving, t);
        }
    };
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    limit(-dx, from.x - box.left);
    limit(dx, box.right - from.x);
    limit(-dy, from.y - box.top);
    limit(dy, box.bottom - from.y);
    return span;
}

// The way into the box from a point on its edge.
PathPoint inwardAt(const DeviceBox& box, PathPoint p) {
    if (p.x <= box.left) {
        return {1, 0};
    }
    if (p.x >= box.right) {
        return {-1, 0};
    }
    return p.y <= box.top ? PathPoint{0, 1} : PathPoint{0, -1};
}

}  // namespace

// Walks the path element by element, cutting it to the box.
class PathCutter {
public:
    explicit PathCutter(const ViewCutRequest& request) : request(request), box(request.box) {
        cut.toUser = request.toUser;
        const DeviceBox& shown = request.shown;
        cut.margin = std::min({shown.left - box.left, shown.top - box.top, box.right - shown.right,
                               box.bottom - shown.bottom});
    }

    CutPath take(const DevicePath& path) {
        for (size_t i = 0; i < path.size(); ++i) {
            const PathElement& element = path[i];
            const auto source = static_cast<std::ptrdiff_t>(i);
            if (element.verb == PathVerb::Move) {
                startSubpath(element.points[0], source);
                continue;
            }
            if (afterClose) {
                // The subpath goes on from where the closed one started.
                startSubpath(start, CutElement::MADE);
            }
            if (element.verb == PathVerb::Close) {
                close(source);
            } else if (element.isCurve()) {
                open = true;
                addCurve(PathCurve::of(current, element), source, 0);
            } else {
                open = true;
                addLine(element.points[0], source);
            }
        }
        endSubpath();
        return std::move(cut);
    }

private:
    void startSubpath(PathPoint at, std::ptrdiff_t source) {
        endSubpath();
        subpathElements = cut.elements.size();
        subpathLost = cut.lost.size();
        // A subpath from within reach of the clip may show there, if only as
        // the dot of a close.
        shows = request.shown.holds(at);
        open = false;
        afterClose = false;
        start = current = at;
        if (box.holds(at)) {
            emit(PathElement::move(at), source);
        } else {
            emit(PathElement::move(box.clamp(at)), CutElement::MADE);
            beginStretch(at);
        }
    }

    // A fill closes every subpath, so the cut one is closed where it came
    // back: a subpath left open would be closed between points moved onto
    // the box. A stroke's subpath that never comes within reach of the clip
    // draws nothing there, and its dashes are not walked.
    void endSubpath() {
        if (request.drawing == CutDrawing::Area && open) {
            close(CutElement::MADE);
        }
        if (request.drawing == CutDrawing::Stroke && !shows) {
            cut.elements.resize(subpathElements);
            cut.lost.resize(subpathLost);
        }
        stretching = false;
    }

    void addLine(PathPoint to, std::ptrdiff_t source) {
        const PathPoint from = current;
        current = to;
        if (!stretching && box.holds(to)) {
            emitShown(PathElement::line(to), source);
            return;
        }
        const Span span = spanWithin(box, from, to);
        if (span.empty()) {
            // From the box's edge, outwards.
            if (!stretching) {
                beginStretch(from);
            }
            stretchTo(to, lengthOf(request.toUser, from, to));
            return;
        }
        PathPoint last = from;
        if (stretching) {
            const PathPoint entry = box.clamp(along(from, to, span.entering));
            stretchTo(entry, lengthOf(request.toUser, from, entry));
            endStretch();
            last = entry;
        }
        if (span.leaving >= 1) {
            emitShown(PathElement::line(to), CutElement::MADE);
            return;
        }
        const PathPoint exit = box.clamp(along(from, to, span.leaving));
        if (exit.x != last.x || exit.y != last.y) {
            emitShown(PathElement::line(exit), CutElement::MADE);
        }
        beginStretch(exit);
        stretchTo(to, lengthOf(request.toUser, exit, to));
    }

    void addCurve(const PathCurve& curve, std::ptrdiff_t source, int halvings) {
        const DeviceBox hull = curve.hull();
        if (!stretching && box.holds(hull)) {
            emitShown(curve.element(), source);
            current = curve.end();
            return;
        }
        if (halvings == 0 && request.curvesWholeWithin && request.curvesWholeWithin->holds(hull) &&
            request.shown.meets(hull)) {
            addWhole(curve, source);
            return;
        }
        const bool small = std::max(hull.width(), hull.height()) < SMALLEST_PIECE;
        // Only a curve from beyond the box can pass it by.
        if (!box.meets(hull) && stretching) {
            current = curve.end();
            stretchTo(curve.end(),
                      request.flattening ? curve.flattenedLength(*request.flattening, request.toUser) : 0);
            return;
        }
        if (small || halvings == PathCurve::DEEPEST_HALVING) {
            addLine(curve.end(), CutElement::MADE);
            return;
        }
        const auto [first, second] = curve.halves();
        addCurve(first, CutElement::MADE, halvings + 1);
        addCurve(second, CutElement::MADE, halvings + 1);
    }

    // The curve as it is, from and back to the box's edge along the shortest
    // way, which stays beyond the box.
    void addWhole(const PathCurve& curve, std::ptrdiff_t source) {
        if (stretching) {
            endStretch();
            emit(PathElement::line(curve.start()), CutElement::MADE);
        }
        emitShown(curve.element(), source);
        current = curve.end();
        if (!box.holds(current)) {
            emit(PathElement::line(box.clamp(current)), CutElement::MADE);
            beginStretch(current);
        }
    }

    void close(std::ptrdiff_t source) {
        if (stretching || !box.holds(start)) {
            addLine(start, CutElement::MADE);
            source = CutElement::MADE;
        } else {
            // The closing side may be what comes within reach of the clip.
            noteShown(lastEmitted(), PathElement::line(start));
        }
        // A closed subpath that never came within reach stays out with it.
        if (request.drawing == CutDrawing::Area || shows) {
            emit(PathElement::close(), source);
        }
        current = start;
        stretching = false;
        open = false;
        afterClose = true;
    }

    void beginStretch(PathPoint at) {
        stretching = true;
        stretchEnd = at;
        lostLength = 0;
    }

    // Lays the stretch on to `to`, which lies `length` along the path from
    // where it was, onto the box: the line between bends where it crosses the
    // line of a side, so that it runs along the edge.
    void stretchTo(PathPoint to, double length) {
        const PathPoint from = stretchEnd;
        lostLength += length;
        std::vector<double>& bends = bendsOfStretch;
        bends.clear();
        const auto bendAt = [&bends](double fromValue, double toValue, double side) {
            if ((fromValue < side) != (toValue < side)) {
                bends.push_back((side - fromValue) / (toValue - fromValue));
            }
        };
        bendAt(from.x, to.x, box.left);
        bendAt(from.x, to.x, box.right);
        bendAt(from.y, to.y, box.top);
        bendAt(from.y, to.y, box.bottom);
        std::sort(bends.begin(), bends.end());
        for (double t : bends) {
            layOnto(box.clamp(along(from, to, t)));
        }
        layOnto(box.clamp(to));
        stretchEnd = to;
    }

    void layOnto(PathPoint p) {
        const PathPoint last = lastEmitted();
        if (p.x != last.x || p.y != last.y) {
            lostLength -= lengthOf(request.toUser, last, p);
            emit(PathElement::line(p), CutElement::MADE);
        }
    }

    void endStretch() {
        stretching = false;
        if (request.drawing == CutDrawing::Stroke) {
            const PathPoint at = lastEmitted();
            cut.lost.push_back({cut.elements.size(), lostLength, at, inwardAt(box, at)});
        }
    }

    PathPoint lastEmitted() const {
        for (auto it = cut.elements.rbegin(); it != cut.elements.rend(); ++it) {
            if (it->element.verb != PathVerb::Close) {
                return it->element.end();
            }
        }
        return start;
    }

    void emit(const PathElement& element, std::ptrdiff_t source) {
        cut.elements.push_back({element, source});
    }
    // An element within the box: the subpath shows if it comes within reach
    // of the clip.
    void emitShown(const PathElement& element, std::ptrdiff_t source) {
        noteShown(lastEmitted(), element);
        emit(element, source);
    }
    void noteShown(PathPoint from, const PathElement& element) {
        if (!shows) {
            shows = element.isCurve() ? request.shown.meets(PathCurve::of(from, element).hull())
                                      : !spanWithin(request.shown, from, element.end()).empty();
        }
    }

    const ViewCutRequest& request;
    const DeviceBox box;
    CutPath cut;
    PathPoint start{0, 0};
    PathPoint current{0, 0};
    size_t subpathElements = 0;
    size_t subpathLost = 0;
    bool shows = false;
    // Whether the subpath has drawn anything since it started or closed.
    bool open = false;
    bool afterClose = false;
    // Whether the path runs beyond the box since it last left it: its last
    // point there, and the length lost laying it onto the box.
    bool stretching = false;
    PathPoint stretchEnd{0, 0};
    double lostLength = 0;
    // Where the line being laid onto the box bends.
    std::vector<double> bendsOfStretch;
};

std::vector<CutElement> CutPath::withDashPeriod(double period) const {
    if (!(period > 0) || lost.empty()) {
        return elements;
    }
    std::vector<CutElement> given;
    given.reserve(elements.size() + 4 * lost.size());
    auto next = elements.begin();
    for (const LostLength& stretch : lost) {
        given.insert(given.end(), next, elements.begin() + static_cast<std::ptrdiff_t>(stretch.before));
        next = elements.begin() + static_cast<std::ptrdiff_t>(stretch.before);
        double owed = std::fmod(stretch.length, period);
        owed = owed < 0 ? owed + period : owed;
        // Out and back along the way into the box: twice the spike's length
        // in user units.
        const double userPerPixel = toUser.lengthOf(stretch.inward.x, stretch.inward.y);
        const double pixels = owed / userPerPixel / 2;
        const double spikes = std::ceil(pixels / margin);
        if (!(pixels > 0 && spikes <= MOST_SPIKES)) {
            continue;
        }
        const double reach = pixels / spikes;
        const PathPoint tip{stretch.at.x + reach * stretch.inward.x, stretch.at.y + reach * stretch.inward.y};
        for (int i = 0; i < static_cast<int>(spikes); ++i) {
            given.push_back({PathElement::line(tip), CutElement::MADE});
            given.push_back({PathElement::line(stretch.at), CutElement::MADE});
        }
    }
    given.insert(given.end(), next, elements.end());
    return given;
}

DevicePath CutPath::path() const {
    DevicePath path;
    path.reserve(elements.size());
    for (const CutElement& element : elements) {
        path.push_back(element.element);
    }
    return path;
}

std::optional<DeviceBox> squareAround(const DeviceBox& clip, double span) {
    // A clip whose extents are no number leaves no room either.
    if (!(std::max(clip.width(), clip.height()) <= span / 2)) {
        return std::nullopt;
    }
    const double middleX = (clip.left + clip.right) / 2;
    const double middleY = (clip.top + clip.bottom) / 2;
    return DeviceBox{middleX - span / 2, middleY - span / 2, middleX + span / 2, middleY + span / 2};
}

DeviceBox dashedStrokeBox(const DeviceBox& shown, double periodPixels, const DeviceBox& outer) {
    const double room = std::max(DASHED_ROOM, periodPixels / (2 * MOST_SPIKES));
    const DeviceBox grown = shown.grownBy(room);
    return {std::max(grown.left, outer.left), std::max(grown.top, outer.top),
            std::min(grown.right, outer.right), std::min(grown.bottom, outer.bottom)};
}

std::optional<CutPath> cutToBox(const DevicePath& path, const ViewCutRequest& request) {
    // A stroke's subpaths that lie within reach of the clip all show.
    const DeviceBox& handedOn = request.drawing == CutDrawing::Stroke ? request.shown : request.box;
    const bool within = std::all_of(path.begin(), path.end(), [&handedOn](const PathElement& element) {
        for (int i = 0; i < element.pointCount(); ++i) {
            if (!handedOn.holds(element.points[i])) {
                return false;
            }
        }
        return true;
    });
    if (within) {
        return std::nullopt;
    }
    return PathCutter(request).take(path);
}

namespace {

// Adds up the length of the path within two boxes, the inner within the
// outer, and in all, in one walk.
class LengthsWithin {
public:
    LengthsWithin(const DeviceBox& outer, const DeviceBox& inner, const LinearMap& toUser)
        : boxes{outer, inner, {-INFINITY, -INFINITY, INFINITY, INFINITY}}, toUser(toUser) {}

    void addLine(PathPoint from, PathPoint to) {
        for (int i = 0; i < BOXES; ++i) {
            const Span span = spanWithin(boxes[i], from, to);
            if (!span.empty()) {
                const double part = span.leaving - span.entering;
                length(i).user += part * lengthOf(toUser, from, to);
                length(i).pixels += part * lengthOf(LinearMap{}, from, to);
            }
        }
    }

    void addCurve(const PathCurve& curve, int halvings = 0) {
        const DeviceBox hull = curve.hull();
        const bool settled = std::all_of(std::begin(boxes), std::end(boxes), [&hull](const DeviceBox& box) {
            return box.holds(hull) || !box.meets(hull);
        });
        if (settled) {
            const PathLength whole{curve.length(toUser), curve.length(LinearMap{})};
            for (int i = 0; i < BOXES; ++i) {
                if (boxes[i].holds(hull)) {
                    length(i).user += whole.user;
                    length(i).pixels += whole.pixels;
                }
            }
            return;
        }
        if (halvings == PathCurve::DEEPEST_HALVING ||
            std::max(hull.width(), hull.height()) < SMALLEST_PIECE) {
            addLine(curve.start(), curve.end());
            return;
        }
        const auto [first, second] = curve.halves();
        addCurve(first, halvings + 1);
        addCurve(second, halvings + 1);
    }

    PathLengths lengths;

private:
    static constexpr int BOXES = 3;

    PathLength& length(int i) {
        PathLength* const all[BOXES] = {&lengths.outer, &lengths.inner, &lengths.whole};
        return *all[i];
    }

    const DeviceBox boxes[BOXES];
    const LinearMap toUser;
};

}  // namespace

PathLengths lengthsWithin(const DevicePath& path, const DeviceBox& outer, const DeviceBox& inner,
                          const LinearMap& toUser) {
    LengthsWithin within(outer, inner, toUser);
    PathPoint start{0, 0};
    PathPoint current{0, 0};
    for (const PathElement& element : path) {
        switch (element.verb) {
            case PathVerb::Move:
                start = current = element.points[0];
                break;
            case PathVerb::Close:
                within.addLine(current, start);
                current = start;
                break;
            case PathVerb::Line:
                within.addLine(current, element.points[0]);
                current = element.points[0];
                break;
            default:
                within.addCurve(PathCurve::of(current, element));
                current = element.end();
                break;
        }
    }
    return within.lengths;
}

}  // namespace harlix::graphics
