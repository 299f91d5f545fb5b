#include "practice/web/frame_update.h"

#include <algorithm>

namespace brisquel::practice {

namespace {

void put16(std::vector<std::uint8_t>& out, std::int32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

std::optional<platform::Rect> changedRect(const platform::Bitmap& before,
                                          const platform::Bitmap& after) {
    if (after.isNull()) return std::nullopt;
    if (before.size() != after.size()) return platform::Rect{0, 0, after.width(), after.height()};
    platform::Rect r{after.width(), after.height(), -1, -1};
    for (std::int32_t y = 0; y < after.height(); ++y) {
        const std::uint32_t* a = before.row(y);
        const std::uint32_t* b = after.row(y);
        const auto w = static_cast<std::size_t>(after.width());
        const auto first = std::mismatch(a, a + w, b).first;
        if (first == a + w) continue;
        std::size_t last = w;
        while (a[last - 1] == b[last - 1]) --last;
        r.left = std::min(r.left, static_cast<std::int32_t>(first - a));
        r.right = std::max(r.right, static_cast<std::int32_t>(last));
        r.top = std::min(r.top, y);
        r.bottom = y + 1;
    }
    if (r.bottom < 0) return std::nullopt;
    return r;
}

std::vector<std::uint8_t> encodeFrameUpdate(std::uint32_t frameNumber,
                                            const platform::Bitmap& picture,
                                            const platform::Rect& area) {
    const std::int32_t w = area.right - area.left;
    const std::int32_t h = area.bottom - area.top;
    std::vector<std::uint8_t> out;
    out.reserve(kFrameHeaderBytes + static_cast<std::size_t>(w) * h * 4);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((frameNumber >> shift) & 0xFF));
    }
    put16(out, area.left);
    put16(out, area.top);
    put16(out, w);
    put16(out, h);
    put16(out, picture.width());
    put16(out, picture.height());
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* row = picture.row(y);
        for (std::int32_t x = area.left; x < area.right; ++x) {
            const std::uint32_t p = row[x];  // 0x00RRGGBB
            out.push_back(static_cast<std::uint8_t>((p >> 16) & 0xFF));
            out.push_back(static_cast<std::uint8_t>((p >> 8) & 0xFF));
            out.push_back(static_cast<std::uint8_t>(p & 0xFF));
            out.push_back(0xFF);
        }
    }
    return out;
}

}  // namespace brisquel::practice
