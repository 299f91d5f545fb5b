#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace brisquel::platform {

// One output of a compositor that scales: its rectangle in the compositor's logical layout
// (right = left + width) and its scale, the physical pixels per logical pixel (2 on a 200 %
// output, 1.25 on a 125 % one).
struct ScaledOutput {
    Rect logical;
    double scale = 1.0;
};

// A point of the logical layout with its fraction kept: the place of one physical pixel's centre
// seen in logical coordinates.
struct LogicalPoint {
    double x = 0;
    double y = 0;
};

// Brisquel reads the game pixel for pixel, so it works in device pixels: each output shows its
// physical pixels one to one. Compositors place and report windows in logical pixels instead;
// this maps between the two spaces for outputs that each have their own scale.
//
// An output at logical (x, y) begins at device (x * m, y * m), m being the largest scale of all
// outputs, and spans its physical size from there; a logical coordinate inside it maps to
// origin + round(offset * scale), which is how wlroots rounds a scaled box, so a window's device
// rectangle is the one its pixels fill in a capture of the output. Outputs never overlap in
// device space (each spans at most m times its logical size); the gaps between them hold no
// output.
class ScaledOutputs {
  public:
    ScaledOutputs() = default;
    explicit ScaledOutputs(std::vector<ScaledOutput> outputs);

    const std::vector<ScaledOutput>& outputs() const { return outputs_; }
    // The output's rectangle in device pixels.
    Rect deviceRect(std::size_t output) const;
    // The smallest device size that holds every output.
    Size deviceSize() const;
    // The output that holds the centre of a logical rectangle, else the one that shares most of
    // its area with it; nothing when none touches it.
    std::optional<std::size_t> outputOf(const Rect& logical) const;
    // The output whose device rectangle holds the device point.
    std::optional<std::size_t> outputAt(Point device) const;

    // A logical rectangle in device pixels, mapped by the output it belongs to (outputOf); an
    // unscaled copy when no output touches it.
    Rect toDevice(const Rect& logical) const;
    // The logical place of the device pixel's centre; nothing outside every output.
    std::optional<LogicalPoint> toLogical(Point device) const;
    // The logical rectangle on the output whose device picture covers the device rectangle
    // (clipped to the output), with the device rectangle that picture fills; nothing when the
    // rectangle misses the output.
    struct Cover {
        Rect logical;  // output-local logical pixels
        Rect device;   // device pixels
    };
    std::optional<Cover> cover(std::size_t output, const Rect& device) const;
    // The scale of the output a logical rectangle belongs to; 1 when it touches none.
    double scaleOf(const Rect& logical) const;

  private:
    // Device coordinate of a logical one on the output, along one axis.
    std::int32_t deviceX(std::size_t output, std::int32_t logicalX) const;
    std::int32_t deviceY(std::size_t output, std::int32_t logicalY) const;

    std::vector<ScaledOutput> outputs_;
    double largest_ = 1.0;
};

}  // namespace brisquel::platform
