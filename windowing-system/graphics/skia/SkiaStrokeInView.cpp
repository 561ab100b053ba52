#include "windowing-system/graphics/skia/SkiaStrokeInView.h"

#include <skia/core/SkContourMeasure.h>
#include <skia/core/SkPathBuilder.h>
#include <skia/core/SkShader.h>
#include <skia/core/SkStrokeRec.h>
#include <skia/effects/SkDashPathEffect.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "windowing-system/graphics/core/ViewCut.h"
#include "windowing-system/graphics/core/VisibleDashes.h"

namespace harlix::graphics {

namespace {

// What the outline of a dash is made of besides its sides: its two ends, a
// few points each.
constexpr double ENDS_WORK = 8;
// Skia's round caps are conics, which its stroker and rasteriser cut into
// quadratic pieces, the more the larger the caps are. Measured on a small
// target, a dash of a line 100 pixels wide with round caps costs about 375
// rows more than one with butt caps, one of a line 10,000 pixels wide or
// wider about 2,400 more.
constexpr double ROUND_ENDS_WORK_PER_PIXEL = 4;
constexpr double MOST_ROUND_ENDS_WORK = 2400;
// Skia's dasher measures a curve by halving it until it lies within half a
// device pixel of its chord (at the transform's largest scale).
constexpr double DASHER_TOLERANCE = 0.5;
// The square round the clip within which Skia strokes a curve that may show
// as it is, where it would stroke a long and nearly straight piece of it as
// the piece's chord: its floats hold a point there to a sixteenth of a pixel.
constexpr double CURVES_WHOLE_SPAN = 1 << 20;
// A float holds 24 bits: under a transform stretching one way more than 2^23
// times as much as the other, the other is lost to rounding, and Skia strokes
// at a resolution that makes each dash cost a second.
constexpr double MOST_STRETCH_RATIO = 8388608;

// What the round caps of a dash cost beyond other ends.
double roundEndsWork(const SkPaint& paint, double lineWidthPixels) {
    return paint.getStrokeCap() == SkPaint::kRound_Cap
                   ? std::min(ROUND_ENDS_WORK_PER_PIXEL * lineWidthPixels, MOST_ROUND_ENDS_WORK)
                   : 0;
}

// The sum of the lengths of the path's contours, each closed one with its closing side.
double lengthOf(const SkPath& path) {
    double length = 0;
    SkContourMeasureIter contours(path, false);
    while (const sk_sp<SkContourMeasure> contour = contours.next()) {
        length += contour->length();
    }
    return length;
}

// The contours of the path that are not closed. Skia's dasher draws the caps
// of a contour of no length, unless it is closed.
SkPath openContoursOf(const SkPath& path) {
    SkPathBuilder open(path.getFillType());
    SkPathBuilder contour;
    const auto keep = [&open, &contour](bool closed) {
        const SkPath done = contour.detach();
        if (!closed) {
            open.addPath(done);
        }
    };
    SkPathIter iter = path.iter();
    bool closed = false;
    while (const std::optional<SkPathIter::Rec> rec = iter.next()) {
        switch (rec->fVerb) {
            case SkPathVerb::kMove:
                keep(closed);
                closed = false;
                contour.moveTo(rec->fPoints[0]);
                break;
            case SkPathVerb::kLine:
                contour.lineTo(rec->fPoints[1]);
                break;
            case SkPathVerb::kQuad:
                contour.quadTo(rec->fPoints[1], rec->fPoints[2]);
                break;
            case SkPathVerb::kConic:
                contour.conicTo(rec->fPoints[1], rec->fPoints[2], rec->fConicWeight);
                break;
            case SkPathVerb::kCubic:
                contour.cubicTo(rec->fPoints[1], rec->fPoints[2], rec->fPoints[3]);
                break;
            case SkPathVerb::kClose:
                closed = true;
                break;
        }
    }
    keep(closed);
    return open.detach();
}

// The transform as doubles, and its inverse.
struct Affine {
    LinearMap linear;
    double tx;
    double ty;

    static Affine of(const SkMatrix& m) {
        return {{m.getScaleX(), m.getSkewY(), m.getSkewX(), m.getScaleY()},
                m.getTranslateX(),
                m.getTranslateY()};
    }
    PathPoint map(SkPoint p) const {
        return {linear.xx * p.x() + linear.xy * p.y() + tx, linear.yx * p.x() + linear.yy * p.y() + ty};
    }
    // None for a transform that lays the plane onto a line or a point, is no
    // number, or stretches one way too much more than the other to be
    // inverted in floats.
    std::optional<Affine> inverse() const {
        const double determinant = linear.xx * linear.yy - linear.xy * linear.yx;
        const double stretch = linear.largestStretch();
        if (!(stretch * stretch < std::fabs(determinant) * MOST_STRETCH_RATIO)) {
            return std::nullopt;
        }
        const LinearMap inverse{linear.yy / determinant, -linear.yx / determinant, -linear.xy / determinant,
                                linear.xx / determinant};
        const double x = -(inverse.xx * tx + inverse.xy * ty);
        const double y = -(inverse.yx * tx + inverse.yy * ty);
        if (!(std::isfinite(inverse.xx) && std::isfinite(inverse.yx) && std::isfinite(inverse.xy) &&
              std::isfinite(inverse.yy) && std::isfinite(x) && std::isfinite(y))) {
            return std::nullopt;
        }
        return Affine{inverse, x, y};
    }
    PathPoint map(PathPoint p) const {
        return {linear.xx * p.x + linear.xy * p.y + tx, linear.yx * p.x + linear.yy * p.y + ty};
    }
    SkPoint mapBack(PathPoint p) const {
        const PathPoint mapped = map(p);
        return {static_cast<float>(mapped.x), static_cast<float>(mapped.y)};
    }
    // The same map followed by a translation.
    Affine movedBy(double dx, double dy) const { return {linear, tx + dx, ty + dy}; }
    // The transform of points given relative to `origin` in its own space.
    SkMatrix movedOriginTo(PathPoint origin) const {
        const PathPoint at = map(origin);
        return SkMatrix::MakeAll(static_cast<float>(linear.xx), static_cast<float>(linear.xy),
                                 static_cast<float>(at.x), static_cast<float>(linear.yx),
                                 static_cast<float>(linear.yy), static_cast<float>(at.y), 0, 0, 1);
    }
};

// Where to put the origin of the path's coordinates while it is stroked:
// Skia works a stroke's outline in them, in floats, which step by an eighth
// of a unit a million units out. A path reaching beyond RECENTRED_BEYOND
// units of the origin is stroked relative to a point near the clip, on a grid
// of that many units, so that its points, which a float holds exactly, stay
// exact there, and are held as finely as those of a path drawn near the
// origin. Any other path is stroked as it is, relative to (0, 0).
constexpr double RECENTRED_BEYOND = 65536;

PathPoint originNear(const SkRect& bounds, PathPoint clipCentre) {
    const double farthest = std::max({std::fabs(bounds.left()), std::fabs(bounds.top()),
                                      std::fabs(bounds.right()), std::fabs(bounds.bottom())});
    if (!(farthest > RECENTRED_BEYOND)) {
        return {0, 0};
    }
    const auto onGrid = [](double value) {
        const double grid = std::round(value / RECENTRED_BEYOND) * RECENTRED_BEYOND;
        return std::isfinite(grid) ? grid : 0;
    };
    return {onGrid(clipCentre.x), onGrid(clipCentre.y)};
}

// An element of the path as it is: its verb, the point it starts from and
// the points it runs through.
struct LocalElement {
    SkPathVerb verb;
    SkPoint points[4];
    float weight;
};

// The path's elements as they are, and in device space.
struct PathInDevice {
    std::vector<LocalElement> local;
    DevicePath device;
};

PathInDevice inDevice(const SkPath& path, const Affine& toDevice) {
    PathInDevice both;
    SkPathIter iter = path.iter();
    while (const std::optional<SkPathIter::Rec> rec = iter.next()) {
        LocalElement local{rec->fVerb, {}, rec->fVerb == SkPathVerb::kConic ? rec->fConicWeight : 1};
        std::copy_n(rec->fPoints.begin(), std::min<size_t>(rec->fPoints.size(), 4), local.points);
        const auto p = [&local, &toDevice](size_t i) { return toDevice.map(local.points[i]); };
        switch (rec->fVerb) {
            case SkPathVerb::kMove:
                both.device.push_back(PathElement::move(p(0)));
                break;
            case SkPathVerb::kLine:
                both.device.push_back(PathElement::line(p(1)));
                break;
            case SkPathVerb::kQuad:
                both.device.push_back({PathVerb::Quad, {p(1), p(2)}});
                break;
            case SkPathVerb::kConic:
                both.device.push_back({PathVerb::Conic, {p(1), p(2)}, local.weight});
                break;
            case SkPathVerb::kCubic:
                both.device.push_back({PathVerb::Cubic, {p(1), p(2), p(3)}});
                break;
            case SkPathVerb::kClose:
                both.device.push_back(PathElement::close());
                break;
        }
        both.local.push_back(local);
    }
    return both;
}

// Adds the element as it is, its points given relative to the origin.
void addLocal(SkPathBuilder& builder, const LocalElement& element, PathPoint origin) {
    SkPoint p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = {static_cast<float>(element.points[i].x() - origin.x),
                static_cast<float>(element.points[i].y() - origin.y)};
    }
    switch (element.verb) {
        case SkPathVerb::kMove:
            builder.moveTo(p[0]);
            break;
        case SkPathVerb::kLine:
            builder.lineTo(p[1]);
            break;
        case SkPathVerb::kQuad:
            builder.quadTo(p[1], p[2]);
            break;
        case SkPathVerb::kConic:
            builder.conicTo(p[1], p[2], element.weight);
            break;
        case SkPathVerb::kCubic:
            builder.cubicTo(p[1], p[2], p[3]);
            break;
        case SkPathVerb::kClose:
            builder.close();
            break;
    }
}

void addMade(SkPathBuilder& builder, const PathElement& element, const Affine& toLocal) {
    const auto p = [&element, &toLocal](int i) { return toLocal.mapBack(element.points[i]); };
    switch (element.verb) {
        case PathVerb::Move:
            builder.moveTo(p(0));
            break;
        case PathVerb::Line:
            builder.lineTo(p(0));
            break;
        case PathVerb::Quad:
            builder.quadTo(p(0), p(1));
            break;
        case PathVerb::Conic:
            builder.conicTo(p(0), p(1), static_cast<float>(element.weight));
            break;
        case PathVerb::Cubic:
            builder.cubicTo(p(0), p(1), p(2));
            break;
        case PathVerb::Close:
            builder.close();
            break;
    }
}

// What a period of the dashes of the stroke costs Skia (VisibleDashes.h);
// nothing where they cannot overwork.
double dashWorkOf(const SkPaint& paint, double scale, const DeviceBox& clip, double periodPixels,
                  double targetSide) {
    // Skia draws a line thinner than a pixel as one a pixel wide.
    const double lineWidthPixels = std::max(1.0, paint.getStrokeWidth() * scale);
    if (!dashesMayOverwork(lineWidthPixels, periodPixels, paint.getStrokeCap() == SkPaint::kRound_Cap,
                           targetSide)) {
        return 0;
    }
    return 1 + 2 * std::min(lineWidthPixels + 1, clip.height() + 1) + ENDS_WORK +
           roundEndsWork(paint, lineWidthPixels);
}

template <typename Rect>
DeviceBox boxOf(const Rect& rect) {
    return {static_cast<double>(rect.left()), static_cast<double>(rect.top()),
            static_cast<double>(rect.right()), static_cast<double>(rect.bottom())};
}

// The box a stroke is cut to: the square round the clip within which Skia
// strokes a path as it is, as far as it can show, and more for a wide line.
DeviceBox strokeBox(const DeviceBox& clip, const DeviceBox& shown) {
    const DeviceBox reached = shown.grownBy(MARGIN_PIXELS);
    const std::optional<DeviceBox> square = squareAround(clip, LONGEST_SPAN);
    if (!square) {
        return reached;
    }
    return {std::min(square->left, reached.left), std::min(square->top, reached.top),
            std::max(square->right, reached.right), std::max(square->bottom, reached.bottom)};
}

// A re-centred path is stroked under a transform moved by its origin: the
// paint's shader is moved back, so that its colours stay where they were.
void keepShaderInPlace(SkPaint& paint, PathPoint origin) {
    if (const sk_sp<SkShader> shader = paint.refShader()) {
        paint.setShader(shader->makeWithLocalMatrix(
                SkMatrix::Translate(static_cast<float>(-origin.x), static_cast<float>(-origin.y))));
    }
}

}  // namespace

std::optional<SkMatrix> strokeWithinView(const SkCanvas& canvas, const std::vector<float>& dashes,
                                         SkPaint& paint, SkPath& path) {
    if (!dashes.empty() && lengthOf(path) == 0) {
        paint.setPathEffect(nullptr);
        path = openContoursOf(path);
        return std::nullopt;
    }
    const SkMatrix& transform = canvas.getTotalMatrix();
    if (transform.hasPerspective()) {
        return std::nullopt;
    }
    const Affine toDevice = Affine::of(transform);
    const std::optional<Affine> toLocal = toDevice.inverse();
    // The stroke covers nothing there, and its dashes are not walked.
    if (!toLocal) {
        path.reset();
        paint.setPathEffect(nullptr);
        return std::nullopt;
    }
    const DeviceBox clip = boxOf(canvas.getDeviceClipBounds());
    const double scale = transform.getMaxScale();
    const double reach = SkStrokeRec::GetInflationRadius(paint, SkPaint::kStroke_Style) * scale;
    const DeviceBox shown = clip.grownBy(reach + MARGIN_PIXELS);
    const double period = std::accumulate(dashes.begin(), dashes.end(), 0.0);
    const DeviceBox outer = strokeBox(clip, shown);
    const DeviceBox box = dashes.empty() ? outer : dashedStrokeBox(shown, period * scale, outer);
    const PathPoint origin =
            originNear(path.getBounds(),
                       toLocal->map(PathPoint{(clip.left + clip.right) / 2, (clip.top + clip.bottom) / 2}));
    const bool recentred = origin.x != 0 || origin.y != 0;
    if (dashes.empty() && !recentred && box.holds(boxOf(transform.mapRect(path.getBounds())))) {
        return std::nullopt;
    }
    const PathInDevice both = inDevice(path, toDevice);
    const std::optional<CutPath> cut = cutToBox(
            both.device,
            {.drawing = CutDrawing::Stroke,
             .box = box,
             .shown = shown,
             .toUser = toLocal->linear,
             .flattening = dashes.empty() ? std::nullopt
                                          : std::optional(CurveFlattening{
                                                    .flatness = CurveFlattening::Flatness::NearChordAlongAxes,
                                                    .tolerance = DASHER_TOLERANCE / scale}),
             .curvesWholeWithin = dashes.empty() ? squareAround(clip, CURVES_WHOLE_SPAN) : std::nullopt});
    double dashedPeriod = period;
    if (!dashes.empty()) {
        const double lengthening = dashLengtheningAlong(
                cut ? cut->path() : both.device, clip, shown, toLocal->linear, period,
                dashWorkOf(paint, scale, clip, period * scale,
                           std::max(canvas.getBaseLayerSize().width(), canvas.getBaseLayerSize().height())));
        if (lengthening != 1) {
            std::vector<float> lengthened;
            for (float dash : dashes) {
                lengthened.push_back(static_cast<float>(dash * lengthening));
            }
            paint.setPathEffect(SkDashPathEffect::Make(lengthened, 0));
            dashedPeriod *= lengthening;
        }
    }
    if (!cut && !recentred) {
        return std::nullopt;
    }
    SkPathBuilder builder(path.getFillType());
    const Affine toRecentred = toLocal->movedBy(-origin.x, -origin.y);
    if (cut) {
        for (const CutElement& element : cut->withDashPeriod(dashedPeriod)) {
            if (element.source == CutElement::MADE) {
                addMade(builder, element.element, toRecentred);
            } else {
                addLocal(builder, both.local[static_cast<size_t>(element.source)], origin);
            }
        }
    } else {
        for (const LocalElement& element : both.local) {
            addLocal(builder, element, origin);
        }
    }
    path = builder.detach();
    if (recentred) {
        keepShaderInPlace(paint, origin);
    }
    return toDevice.movedOriginTo(origin);
}

}  // namespace harlix::graphics
