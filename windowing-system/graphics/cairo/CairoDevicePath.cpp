#include "windowing-system/graphics/cairo/CairoDevicePath.h"

#include "windowing-system/graphics/cairo/DrawableTransform.h"

namespace harlix::graphics {

namespace {

// Runs `work` with user space made device space. cairo pins each point it is
// given to within its device space less the line width, so the width is 0
// meanwhile: a path written back keeps every point cairo kept. The transform
// and the width come back as they were, and the path does not change with
// them.
template <typename Work>
void inDeviceSpace(cairo_t* cr, Work work) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, 0);
    work();
    cairo_restore(cr);
}

PathPoint pointOf(const cairo_path_data_t& data) {
    return {data.point.x, data.point.y};
}

void append(cairo_t* cr, const PathElement& element) {
    const PathPoint* p = element.points;
    switch (element.verb) {
        case PathVerb::Move:
            cairo_move_to(cr, p[0].x, p[0].y);
            break;
        case PathVerb::Line:
            cairo_line_to(cr, p[0].x, p[0].y);
            break;
        case PathVerb::Cubic:
            cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            break;
        case PathVerb::Close:
            cairo_close_path(cr);
            break;
        case PathVerb::Quad:
        case PathVerb::Conic:
            // cairo's paths have none.
            break;
    }
}

}  // namespace

DevicePath devicePathOf(cairo_t* cr) {
    DevicePath path;
    inDeviceSpace(cr, [cr, &path] {
        cairo_path_t* copy = cairo_copy_path(cr);
        for (int i = 0; copy->status == CAIRO_STATUS_SUCCESS && i < copy->num_data;
             i += copy->data[i].header.length) {
            const cairo_path_data_t* element = &copy->data[i];
            switch (element->header.type) {
                case CAIRO_PATH_MOVE_TO:
                    path.push_back(PathElement::move(pointOf(element[1])));
                    break;
                case CAIRO_PATH_LINE_TO:
                    path.push_back(PathElement::line(pointOf(element[1])));
                    break;
                case CAIRO_PATH_CURVE_TO:
                    path.push_back({PathVerb::Cubic,
                                    {pointOf(element[1]), pointOf(element[2]), pointOf(element[3])}});
                    break;
                case CAIRO_PATH_CLOSE_PATH:
                    path.push_back(PathElement::close());
                    break;
            }
        }
        cairo_path_destroy(copy);
    });
    return path;
}

void setDevicePath(cairo_t* cr, const std::vector<CutElement>& path) {
    inDeviceSpace(cr, [cr, &path] {
        cairo_new_path(cr);
        for (const CutElement& element : path) {
            append(cr, element.element);
        }
    });
}

void setDevicePath(cairo_t* cr, const DevicePath& path) {
    inDeviceSpace(cr, [cr, &path] {
        cairo_new_path(cr);
        for (const PathElement& element : path) {
            append(cr, element);
        }
    });
}

DeviceBox deviceClipExtents(cairo_t* cr) {
    DeviceBox box{};
    inDeviceSpace(cr, [cr, &box] { cairo_clip_extents(cr, &box.left, &box.top, &box.right, &box.bottom); });
    return box;
}

LinearMap userToDevice(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return {m.xx, m.yx, m.xy, m.yy};
}

LinearMap deviceToUserLinear(cairo_t* cr) {
    const cairo_matrix_t inverse = deviceToUser(cr);
    return {inverse.xx, inverse.yx, inverse.xy, inverse.yy};
}

}  // namespace harlix::graphics
