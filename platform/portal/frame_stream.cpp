/*
 * Receives a PipeWire video stream and holds its newest picture for callers to copy from.
 * connect() builds the loop, context, core and stream in that order and offers the formats it
 * accepts. After that PipeWire's loop thread drives Impl: paramChanged() settles the format and
 * buffers, then process() copies the newest waiting picture into pixels and signals arrived. The
 * FrameStream methods read that copy under mutex, so they hold no PipeWire buffer and need no loop
 * lock. An empty time means that no picture has come.
 */
#include "platform/portal/frame_stream.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/frame_pixels.h"

namespace brisquel::platform {

struct FrameStream::Impl {
    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_stream* stream = nullptr;
    spa_hook listener{};
    spa_video_info_raw format{};

    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::vector<std::uint32_t> pixels;  // the newest frame, rows packed, as the stream sent them
    Size size;
    bool redInLowByte = false;
    std::optional<std::chrono::steady_clock::time_point> time;

    ~Impl() {
        // Stopping the loop first ends its thread, so no callback runs while the rest is taken
        // down in reverse order of creation. The checks let connect() drop an Impl that is only
        // partly built.
        if (loop) pw_thread_loop_stop(loop);
        if (stream) pw_stream_destroy(stream);
        if (core) pw_core_disconnect(core);
        if (context) pw_context_destroy(context);
        if (loop) pw_thread_loop_destroy(loop);
    }

    // The stream's buffers: plain shared memory, which a frame is read from directly.
    void onFormat(const spa_pod* param) {
        spa_video_info_raw info{};
        // A null or unreadable param keeps the previous format. Only the loop's thread touches
        // format, here and in onProcess(), so it needs no lock.
        if (!param || spa_format_video_raw_parse(param, &info) < 0) return;
        format = info;
        std::uint8_t storage[256];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(storage, sizeof storage);
        const int dataTypes = (1 << SPA_DATA_MemFd) | (1 << SPA_DATA_MemPtr);
        const spa_pod* buffers = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
            SPA_POD_CHOICE_RANGE_Int(4, 2, 16), SPA_PARAM_BUFFERS_dataType,
            SPA_POD_CHOICE_FLAGS_Int(dataTypes)));
        pw_stream_update_params(stream, &buffers, 1);
    }

    // Keeps the last complete frame of those waiting; frames that only move the cursor carry
    // no picture and are passed over.
    void onProcess() {
        pw_buffer* newest = nullptr;
        while (pw_buffer* b = pw_stream_dequeue_buffer(stream)) {
            const spa_data& d = b->buffer->datas[0];
            const bool picture = b->buffer->n_datas > 0 && d.data && d.chunk->size > 0 &&
                                 (d.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) == 0;
            if (!picture) {
                pw_stream_queue_buffer(stream, b);
                continue;
            }
            if (newest) pw_stream_queue_buffer(stream, newest);
            newest = b;
        }
        if (!newest) return;
        const spa_data& d = newest->buffer->datas[0];
        const auto width = static_cast<std::int32_t>(format.size.width);
        const auto height = static_cast<std::int32_t>(format.size.height);
        // Without a positive stride the rows are taken as packed, at four bytes a pixel, the size
        // of every format offered in connect().
        const std::int32_t stride = d.chunk->stride > 0 ? d.chunk->stride : width * 4;
        const auto* source = static_cast<const char*>(d.data) + d.chunk->offset;
        // The min keeps the unsigned subtraction from wrapping when the offset lies past the end:
        // the result is then 0 and no row is copied.
        const std::size_t available = d.maxsize - std::min(d.chunk->offset, d.maxsize);
        // Only whole strides that fit in the buffer count: 4,147,200 bytes at a stride of 7680
        // hold 540 rows, so a frame 1080 high is kept as 540 and size says so.
        const auto rows = static_cast<std::int32_t>(
            std::min<std::size_t>(height, stride > 0 ? available / stride : 0));
        {
            std::lock_guard lock(mutex);
            pixels.resize(static_cast<std::size_t>(width) * rows);
            // Copying row by row drops the padding: at 1366 pixels wide, 5464 bytes are kept of a
            // 5504-byte stride.
            for (std::int32_t r = 0; r < rows; ++r)
                std::memcpy(pixels.data() + static_cast<std::size_t>(r) * width,
                            source + static_cast<std::size_t>(r) * stride, std::size_t{4} * width);
            size = {width, rows};
            redInLowByte =
                format.format == SPA_VIDEO_FORMAT_RGBx || format.format == SPA_VIDEO_FORMAT_RGBA;
            time = std::chrono::steady_clock::now();
        }
        arrived.notify_all();
        // Given back only now, since source points into this buffer until the copy ends.
        pw_stream_queue_buffer(stream, newest);
    }

    static void paramChanged(void* data, std::uint32_t id, const spa_pod* param) {
        if (id == SPA_PARAM_Format) static_cast<Impl*>(data)->onFormat(param);
    }
    static void process(void* data) { static_cast<Impl*>(data)->onProcess(); }
};

std::unique_ptr<FrameStream> FrameStream::connect(int pipewireFd, std::uint32_t node) {
    pw_init(nullptr, nullptr);
    auto impl = std::make_unique<Impl>();
    impl->loop = pw_thread_loop_new("brisquel-capture", nullptr);
    if (!impl->loop) {
        if (pipewireFd >= 0) close(pipewireFd);
        return nullptr;
    }
    impl->context = pw_context_new(pw_thread_loop_get_loop(impl->loop), nullptr, 0);
    if (!impl->context || pw_thread_loop_start(impl->loop) < 0) {
        if (pipewireFd >= 0) close(pipewireFd);
        return nullptr;
    }
    // The loop's thread is already running, so the core and stream are made under its lock, which
    // also holds back the callbacks until the setup is done.
    pw_thread_loop_lock(impl->loop);
    impl->core = pipewireFd >= 0 ? pw_context_connect_fd(impl->context, pipewireFd, nullptr, 0)
                                 : pw_context_connect(impl->context, nullptr, 0);
    if (impl->core) {
        impl->stream =
            pw_stream_new(impl->core, "brisquel-capture",
                          pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                                            "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    }
    int status = -1;
    if (impl->stream) {
        static const pw_stream_events events = [] {
            pw_stream_events e{};
            e.version = PW_VERSION_STREAM_EVENTS;
            e.param_changed = &Impl::paramChanged;
            e.process = &Impl::process;
            return e;
        }();
        // impl keeps its heap address when its ownership moves into the FrameStream, so the
        // pointer given to the callbacks stays valid.
        pw_stream_add_listener(impl->stream, &impl->listener, &events, impl.get());
        std::uint8_t storage[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(storage, sizeof storage);
        const spa_rectangle size{1280, 1024};
        const spa_rectangle smallest{1, 1};
        const spa_rectangle largest{16384, 16384};
        const spa_fraction rate{30, 1};
        const spa_fraction slowest{0, 1};
        const spa_fraction fastest{1000, 1};
        // The first of the five format ids is the default, repeated among the four real choices.
        // All four take four bytes a pixel, which onProcess() and the 32-bit pixels rely on.
        const spa_pod* formats = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
            SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
            SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
            SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx,
                                   SPA_VIDEO_FORMAT_BGRA, SPA_VIDEO_FORMAT_RGBx,
                                   SPA_VIDEO_FORMAT_RGBA),
            SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&size, &smallest, &largest),
            SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate, &slowest, &fastest)));
        // Mapping the buffers is what gives onProcess() a data pointer for memfd memory.
        status = pw_stream_connect(
            impl->stream, PW_DIRECTION_INPUT, node,
            static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS),
            &formats, 1);
    } else if (!impl->core && pipewireFd >= 0) {
        close(pipewireFd);
    }
    pw_thread_loop_unlock(impl->loop);
    // Returning here destroys impl, which stops the loop and joins its thread, so the lock has to
    // be released first.
    if (status < 0) return nullptr;
    return std::unique_ptr<FrameStream>(new FrameStream(std::move(impl)));
}

FrameStream::FrameStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

FrameStream::~FrameStream() = default;

bool FrameStream::copyRegion(const Rect& region, Bitmap& into, std::int32_t x,
                             std::int32_t y) const {
    const Impl& d = *impl_;
    // Held through the whole copy, so that onProcess() cannot resize or overwrite the pixels
    // halfway.
    std::lock_guard lock(d.mutex);
    if (!d.time) return false;
    const FramePixels frame{d.pixels.data(), d.size, std::ptrdiff_t{4} * d.size.width,
                            d.redInLowByte};
    copyFramePixels(frame, region, into, x, y);
    return true;
}

Size FrameStream::frameSize() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->size;
}

std::optional<std::chrono::steady_clock::time_point> FrameStream::frameTime() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->time;
}

bool FrameStream::waitForFrame(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    // time stays set after the first picture, so later calls return true at once.
    return impl_->arrived.wait_for(lock, timeout, [this] { return impl_->time.has_value(); });
}

}  // namespace brisquel::platform
