/*
 * Converts between a compositor's logical pixels and device pixels for outputs of differing scale.
 * The constructor settles the scales and finds the largest, which spaces out the output origins;
 * deviceX and deviceY build on it for points and rectangles. Going to device pixels, the output is
 * picked by its logical rectangle (outputOf); going back, by its device rectangle (outputAt).
 * Methods that take an output index use it unchecked, so it must be below outputs().size().
 */
#include "platform/scaled_outputs.h"

#include <algorithm>
#include <cmath>

namespace brisquel::platform {

namespace {

std::int32_t scaled(double value, double scale) {
    return static_cast<std::int32_t>(std::lround(value * scale));
}

bool holds(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

std::int64_t sharedArea(const Rect& a, const Rect& b) {
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

ScaledOutputs::ScaledOutputs(std::vector<ScaledOutput> outputs) : outputs_(std::move(outputs)) {
    for (ScaledOutput& o : outputs_) {
        // The negated test also catches NaN, which a plain comparison with zero would let through.
        // It has to come before the maximum, because largest_ places every output.
        if (!(o.scale > 0)) o.scale = 1.0;
        largest_ = std::max(largest_, o.scale);
    }
}

std::int32_t ScaledOutputs::deviceX(std::size_t output, std::int32_t logicalX) const {
    const ScaledOutput& o = outputs_[output];
    // With a largest scale of 2, an output at logical left 1920 with scale 1.25 begins at device
    // 3840, and logical x 2020 on it maps to 3840 + 125 = 3965.
    return scaled(o.logical.left, largest_) + scaled(logicalX - o.logical.left, o.scale);
}

std::int32_t ScaledOutputs::deviceY(std::size_t output, std::int32_t logicalY) const {
    const ScaledOutput& o = outputs_[output];
    return scaled(o.logical.top, largest_) + scaled(logicalY - o.logical.top, o.scale);
}

Rect ScaledOutputs::deviceRect(std::size_t output) const {
    const Rect& r = outputs_[output].logical;
    return {deviceX(output, r.left), deviceY(output, r.top), deviceX(output, r.right),
            deviceY(output, r.bottom)};
}

Size ScaledOutputs::deviceSize() const {
    Size size;
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        const Rect r = deviceRect(i);
        size.width = std::max(size.width, r.right);
        size.height = std::max(size.height, r.bottom);
    }
    return size;
}

std::optional<std::size_t> ScaledOutputs::outputOf(const Rect& logical) const {
    // The edges are added in 64 bits because two large coordinates can overflow 32.
    const Point centre{static_cast<std::int32_t>((std::int64_t{logical.left} + logical.right) / 2),
                       static_cast<std::int32_t>((std::int64_t{logical.top} + logical.bottom) / 2)};
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        if (holds(outputs_[i].logical, centre)) return i;
    std::optional<std::size_t> best;
    std::int64_t bestArea = 0;
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        const std::int64_t area = sharedArea(outputs_[i].logical, logical);
        // Strictly greater, so the first output wins a tie and one that merely touches the
        // rectangle's edge, with area 0, is not chosen.
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

std::optional<std::size_t> ScaledOutputs::outputAt(Point device) const {
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        if (holds(deviceRect(i), device)) return i;
    return std::nullopt;
}

Rect ScaledOutputs::toDevice(const Rect& logical) const {
    const auto output = outputOf(logical);
    if (!output) return logical;
    return {deviceX(*output, logical.left), deviceY(*output, logical.top),
            deviceX(*output, logical.right), deviceY(*output, logical.bottom)};
}

std::optional<LogicalPoint> ScaledOutputs::toLogical(Point device) const {
    const auto output = outputAt(device);
    if (!output) return std::nullopt;
    const ScaledOutput& o = outputs_[*output];
    const Rect d = deviceRect(*output);
    // The half takes the middle of the pixel. If the output begins at logical 100 and device 200
    // with scale 2, device x 201 gives 100 + 1.5 / 2 = 100.75.
    return LogicalPoint{o.logical.left + (device.x - d.left + 0.5) / o.scale,
                        o.logical.top + (device.y - d.top + 0.5) / o.scale};
}

// Widens the clipped rectangle to whole logical pixels, then maps those back, so the returned
// device rectangle can be larger than the one asked for. At scale 1.25, device offsets 6 to 9
// become logical 4 to 8, which fill device offsets 5 to 10.
std::optional<ScaledOutputs::Cover> ScaledOutputs::cover(std::size_t output,
                                                         const Rect& device) const {
    const ScaledOutput& o = outputs_[output];
    const Rect d = deviceRect(output);
    const Rect part{std::max(device.left, d.left), std::max(device.top, d.top),
                    std::min(device.right, d.right), std::min(device.bottom, d.bottom)};
    if (part.left >= part.right || part.top >= part.bottom) return std::nullopt;
    const std::int32_t width = o.logical.right - o.logical.left;
    const std::int32_t height = o.logical.bottom - o.logical.top;
    const auto down = [&](std::int32_t v, std::int32_t limit) {
        return std::clamp(static_cast<std::int32_t>(std::floor(v / o.scale)), 0, limit);
    };
    // The limit matters because device sizes are rounded: 3 logical pixels at 1.25 fill 4 device
    // pixels, and 4 / 1.25 = 3.2 would round up to 4, one past the output.
    const auto up = [&](std::int32_t v, std::int32_t limit) {
        return std::clamp(static_cast<std::int32_t>(std::ceil(v / o.scale)), 0, limit);
    };
    Cover c;
    c.logical = {down(part.left - d.left, width), down(part.top - d.top, height),
                 up(part.right - d.left, width), up(part.bottom - d.top, height)};
    c.device = {d.left + scaled(c.logical.left, o.scale), d.top + scaled(c.logical.top, o.scale),
                d.left + scaled(c.logical.right, o.scale),
                d.top + scaled(c.logical.bottom, o.scale)};
    return c;
}

double ScaledOutputs::scaleOf(const Rect& logical) const {
    const auto output = outputOf(logical);
    return output ? outputs_[*output].scale : 1.0;
}

}  // namespace brisquel::platform
