#include "windowing-system/graphics/skia/SkiaMeshShaders.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include <skia/core/SkColorSpace.h>

#include "base/core/StringBuilder.h"
#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"
#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

namespace {

using Attribute = SkMeshSpecification::Attribute;
using Varying = SkMeshSpecification::Varying;
using BatchVertex = NativeRenderCommandGraphicsOutput::BatchVertex;

// The output's colour adjustment, applied to colours as vertex attributes hold
// them (blue, green, red, alpha): on every call, also when both factors are 0,
// where it is the identity.
constexpr const char* COLOR_ADJUSTMENT_SKSL = R"(
uniform float blacklevel;
uniform float midtones;

half3 transformColor(half3 c) {
    return saturate(blacklevel + (1 - blacklevel) * (c + midtones * c * (c - 1)));
}

half4 adjusted(half4 stored) {
    half4 c = stored.bgra;
    return half4(transformColor(c.rgb), c.a);
}
)";

constexpr const char* FILL_RECT_VERTEX_SKSL = R"(
Varyings main(const Attributes a) {
    Varyings v;
    v.position = a.xy;
    v.color = adjusted(a.color);
    return v;
}
)";

constexpr const char* FILL_RECT_FRAGMENT_SKSL = R"(
float2 main(const Varyings v, out half4 color) {
    color = v.color;
    return v.position;
}
)";

// The shapes of batched quads at local position p, one function per mode, as
// unpremultiplied colours; batchShape picks one by mode, and modes other than
// 0 to 5 are transparent.
constexpr const char* BATCH_SHAPE_SKSL = R"(
half4 circleWithOutline(float2 p, float4 data1, half4 fill, half4 stroke) {
    float d = distance(p, data1.xy);
    half inner = half(saturate((data1.z - data1.w) - d + 0.5));
    half4 color = stroke + (fill - stroke) * inner;
    color.a *= half(saturate(data1.z - d + 0.5));
    return color;
}

half4 horizontalBand(float2 p, float4 data1, half4 fill) {
    return half4(fill.rgb, fill.a * half(saturate(min(p.y - data1.x, data1.y - p.y))));
}

half4 lineSegment(float2 p, float4 data1, float4 data5, half4 fill) {
    float2 ab = data1.zw - data1.xy;
    float lengthSquared = dot(ab, ab);
    float t = lengthSquared > 0 ? saturate(dot(p - data1.xy, ab) / lengthSquared) : 0;
    float s = distance(p, data1.xy + ab * t);
    return half4(fill.rgb, fill.a * half(saturate(data5.x * 0.5 + 0.5 - s)));
}

float2 rotated(float2 q, float c, float s) {
    return float2(c * q.x - s * q.y, s * q.x + c * q.y);
}

half4 ringArc(float2 p, float4 data1, float4 data5, half4 fill) {
    float2 q = rotated(p - data1.xy, data5.x, data5.z);
    q.x = abs(q.x);
    q = rotated(q, data5.y, data5.w);
    float halfThickness = data1.w * 0.5;
    float dist = max(abs(length(q) - data1.z) - halfThickness,
                     length(float2(q.x, max(0, abs(data1.z - q.y) - halfThickness))) * sign(q.x));
    return half4(fill.rgb, fill.a * half(saturate(-dist)));
}

half4 softCircle(float2 p, float4 data1, half4 fill) {
    float alpha = smoothstep(0, 1, (data1.z - distance(p, data1.xy) + 0.5) * data1.w);
    return half4(fill.rgb, fill.a * half(alpha));
}

half4 batchShape(float2 p, float mode, float4 data1, float4 data5, half4 fill, half4 stroke) {
    int shape = int(mode);
    half4 color = half4(0);
    if (shape == 0) {
        color = circleWithOutline(p, data1, fill, stroke);
    } else if (shape == 1) {
        color = fill;
    } else if (shape == 2) {
        color = horizontalBand(p, data1, fill);
    } else if (shape == 3) {
        color = lineSegment(p, data1, data5, fill);
    } else if (shape == 4) {
        color = ringArc(p, data1, data5, fill);
    } else if (shape == 5) {
        color = softCircle(p, data1, fill);
    }
    return color;
}
)";

constexpr const char* BATCH_VERTEX_SKSL = R"(
Varyings main(const Attributes a) {
    Varyings v;
    v.position = a.xy;
    v.data1 = a.data1;
    v.data5 = a.data5;
    v.fill = adjusted(a.fill);
    v.stroke = adjusted(a.stroke);
    v.mode = a.mode;
    return v;
}
)";

constexpr const char* BATCH_FRAGMENT_SKSL = R"(
float2 main(const Varyings v, out half4 color) {
    color = batchShape(v.position, v.mode, v.data1, v.data5, v.fill, v.stroke);
    return v.position;
}
)";

// The same shape for one quad of four vertices held in uniforms: the varyings
// are interpolated across whichever of the triangles (0, 1, 2) and (2, 1, 3)
// holds p, as the mesh's rasteriser would.
constexpr const char* BATCH_QUAD_SKSL = R"(
uniform float2 corner[4];
uniform float4 mode;
uniform float4 data1[4];
uniform float4 data5[4];
uniform half4 fill[4];
uniform half4 stroke[4];

// The weights of a, b and c at p.
float3 barycentric(float2 p, float2 a, float2 b, float2 c) {
    float2 ab = b - a;
    float2 ac = c - a;
    float2 ap = p - a;
    float area = ab.x * ac.y - ac.x * ab.y;
    float wb = (ap.x * ac.y - ac.x * ap.y) / area;
    float wc = (ab.x * ap.y - ap.x * ab.y) / area;
    return float3(1 - wb - wc, wb, wc);
}

half4 main(float2 p) {
    float3 first = barycentric(p, corner[0], corner[1], corner[2]);
    float4 w;
    if (first.x >= 0) {
        w = float4(first, 0);
    } else {
        float3 second = barycentric(p, corner[3], corner[1], corner[2]);
        w = float4(0, second.y, second.z, second.x);
    }
    half4 c = batchShape(p, dot(w, mode),
                         w.x * data1[0] + w.y * data1[1] + w.z * data1[2] + w.w * data1[3],
                         w.x * data5[0] + w.y * data5[1] + w.z * data5[2] + w.w * data5[3],
                         half(w.x) * adjusted(fill[0]) + half(w.y) * adjusted(fill[1]) +
                                 half(w.z) * adjusted(fill[2]) + half(w.w) * adjusted(fill[3]),
                         half(w.x) * adjusted(stroke[0]) + half(w.y) * adjusted(stroke[1]) +
                                 half(w.z) * adjusted(stroke[2]) + half(w.w) * adjusted(stroke[3]));
    return half4(c.rgb * c.a, c.a);
}
)";

// One quad whose four vertices carry the same mode, data and colours: its shape
// alone, without the interpolation.
constexpr const char* FLAT_BATCH_QUAD_SKSL = R"(
uniform float4 data1;
uniform float4 data5;
uniform half4 fill;
uniform half4 stroke;

half4 main(float2 p) {
    half4 c = SHAPE;
    return half4(c.rgb * c.a, c.a);
}
)";

// The shape of each mode, in the names of FLAT_BATCH_QUAD_SKSL.
constexpr std::array<const char*, BATCH_QUAD_MODES> FLAT_SHAPES = {
        "circleWithOutline(p, data1, adjusted(fill), adjusted(stroke))",
        "adjusted(fill)",
        "horizontalBand(p, data1, adjusted(fill))",
        "lineSegment(p, data1, data5, adjusted(fill))",
        "ringArc(p, data1, data5, adjusted(fill))",
        "softCircle(p, data1, adjusted(fill))",
};

SkString concatenated(std::initializer_list<const char*> pieces) {
    SkString text;
    for (const char* piece : pieces) {
        text.append(piece);
    }
    return text;
}

SkMeshSpecification::Result makeUnpremultipliedSpecification(SkSpan<const Attribute> attributes,
                                                             size_t stride, SkSpan<const Varying> varyings,
                                                             const SkString& vertexProgram,
                                                             const SkString& fragmentProgram) {
    return SkMeshSpecification::Make(attributes, stride, varyings, vertexProgram, fragmentProgram,
                                     SkColorSpace::MakeSRGB(), kUnpremul_SkAlphaType);
}

sk_sp<SkMeshSpecification> createFillRectanglesShader() {
    const Attribute attributes[] = {
            {Attribute::Type::kFloat2, offsetof(FillRectVertex, x), SkString("xy")},
            {Attribute::Type::kUByte4_unorm, offsetof(FillRectVertex, argb), SkString("color")},
    };
    const Varying varyings[] = {
            {Varying::Type::kFloat2, SkString("position")},
            {Varying::Type::kHalf4, SkString("color")},
    };
    SkMeshSpecification::Result result = makeUnpremultipliedSpecification(
            attributes, sizeof(FillRectVertex), varyings,
            concatenated({COLOR_ADJUSTMENT_SKSL, FILL_RECT_VERTEX_SKSL}), SkString(FILL_RECT_FRAGMENT_SKSL));
    if (!result.specification) {
        std::printf("%s\n", result.error.c_str());
        std::fflush(stdout);
    }
    return result.specification;
}

sk_sp<SkMeshSpecification> createBatchShader() {
    const Attribute attributes[] = {
            {Attribute::Type::kFloat, offsetof(BatchVertex, mode), SkString("mode")},
            {Attribute::Type::kFloat2, offsetof(BatchVertex, x), SkString("xy")},
            {Attribute::Type::kFloat4, offsetof(BatchVertex, data1), SkString("data1")},
            {Attribute::Type::kFloat4, offsetof(BatchVertex, data5), SkString("data5")},
            {Attribute::Type::kUByte4_unorm, offsetof(BatchVertex, fill), SkString("fill")},
            {Attribute::Type::kUByte4_unorm, offsetof(BatchVertex, stroke), SkString("stroke")},
    };
    const Varying varyings[] = {
            {Varying::Type::kFloat2, SkString("position")}, {Varying::Type::kFloat4, SkString("data1")},
            {Varying::Type::kFloat4, SkString("data5")},    {Varying::Type::kHalf4, SkString("fill")},
            {Varying::Type::kHalf4, SkString("stroke")},    {Varying::Type::kFloat, SkString("mode")},
    };
    SkMeshSpecification::Result result =
            makeUnpremultipliedSpecification(attributes, sizeof(BatchVertex), varyings,
                                             concatenated({COLOR_ADJUSTMENT_SKSL, BATCH_VERTEX_SKSL}),
                                             concatenated({BATCH_SHAPE_SKSL, BATCH_FRAGMENT_SKSL}));
    if (!result.specification) {
        logSkia(base::core::LOG_ERROR,
                base::core::StringBuilder("failed to create BatchShader: ") + result.error.c_str());
    }
    return result.specification;
}

sk_sp<SkRuntimeEffect> makeQuadEffect(const SkString& sksl) {
    SkRuntimeEffect::Result result = SkRuntimeEffect::MakeForShader(sksl);
    if (!result.effect) {
        logSkia(base::core::LOG_ERROR,
                base::core::StringBuilder("failed to create BatchQuadShader: ") + result.errorText.c_str());
    }
    return result.effect;
}

sk_sp<SkRuntimeEffect> createBatchQuadShader() {
    return makeQuadEffect(concatenated({COLOR_ADJUSTMENT_SKSL, BATCH_SHAPE_SKSL, BATCH_QUAD_SKSL}));
}

std::array<sk_sp<SkRuntimeEffect>, BATCH_QUAD_MODES> createFlatBatchQuadShaders() {
    std::array<sk_sp<SkRuntimeEffect>, BATCH_QUAD_MODES> effects;
    for (size_t mode = 0; mode < BATCH_QUAD_MODES; ++mode) {
        std::string main(FLAT_BATCH_QUAD_SKSL);
        main.replace(main.find("SHAPE"), std::strlen("SHAPE"), FLAT_SHAPES[mode]);
        effects[mode] = makeQuadEffect(concatenated({COLOR_ADJUSTMENT_SKSL, BATCH_SHAPE_SKSL, main.c_str()}));
    }
    return effects;
}

}  // namespace

SkMeshSpecification* fillRectanglesMeshSpecification() {
    static const sk_sp<SkMeshSpecification> FILLRECT_MESH_SPEC = createFillRectanglesShader();
    return FILLRECT_MESH_SPEC.get();
}

SkMeshSpecification* batchMeshSpecification() {
    static const sk_sp<SkMeshSpecification> BATCH_MESH_SPEC = createBatchShader();
    return BATCH_MESH_SPEC.get();
}

SkRuntimeEffect* batchQuadEffect() {
    static const sk_sp<SkRuntimeEffect> BATCH_QUAD_EFFECT = createBatchQuadShader();
    return BATCH_QUAD_EFFECT.get();
}

SkRuntimeEffect* flatBatchQuadEffect(size_t mode) {
    static const std::array<sk_sp<SkRuntimeEffect>, BATCH_QUAD_MODES> FLAT_BATCH_QUAD_EFFECTS =
            createFlatBatchQuadShaders();
    return mode < BATCH_QUAD_MODES ? FLAT_BATCH_QUAD_EFFECTS[mode].get() : nullptr;
}

}  // namespace harlix::graphics
