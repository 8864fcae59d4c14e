#include "platform/gst/gst_movie.h"

// The layer's headers come before GTK's and GLib's, whose TRUE and FALSE are macros.
#include "platform/file_paths.h"
#include "platform/ref_counted.h"
#include "platform/regular_file.h"
#include "platform/wide_text.h"
#include "platform/gtk/gtk_child_area.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <filesystem>
#include <system_error>

namespace platform::gst {
namespace {

constexpr HResult E_UNEXPECTED = static_cast<HResult>(0x8000FFFFu);

// One graph: the playbin and the interfaces asked of it, with one count.
class GstGraph final : public RefCounted<MovieGraph, MovieControl, MovieEvent, VideoWindow, BasicVideo> {
public:
    explicit GstGraph(const MovieOptions& options) : options_(options) {}
    GstGraph(const GstGraph&) = delete;
    GstGraph& operator=(const GstGraph&) = delete;

    HResult RenderFile(const char16_t* file) override;
    HResult QueryMediaControl(MovieControl** out) override { return HandOut<MovieControl>(out); }
    HResult QueryMediaEvent(MovieEvent** out) override { return HandOut<MovieEvent>(out); }
    HResult QueryVideoWindow(VideoWindow** out) override { return HandOut<VideoWindow>(out); }
    HResult QueryBasicVideo(BasicVideo** out) override { return HandOut<BasicVideo>(out); }

    HResult Run() override { return SetState(GST_STATE_PLAYING); }
    // Stopped: the sound ends and the picture keeps its last frame.
    HResult Stop() override { return SetState(GST_STATE_PAUSED); }

    HResult put_Owner(WindowHandle owner) override;
    HResult put_WindowStyle(std::uint32_t /*style*/) override { return S_OK; }
    HResult SetWindowPosition(std::int32_t left, std::int32_t top, std::int32_t width,
                              std::int32_t height) override;
    HResult SetWindowForeground(bool /*focus*/) override { return S_OK; }
    HResult put_Visible(bool visible) override;
    HResult GetVideoSize(std::int32_t* width, std::int32_t* height) override;

private:
    ~GstGraph() override;

    HResult SetState(GstState state);
    bool Preroll();
    void Detach();
    // The owner's area is going: the widget is taken back before it would go too.
    static void OnAreaDestroyed(GtkWidget* area, gpointer graph);

    MovieOptions options_;
    GstElement* pipeline_ = nullptr;
    GtkWidget* video_ = nullptr;   // the sink's widget, when the sink has one
    GtkWidget* holder_ = nullptr;  // an offscreen window keeping it while it has no owner
    GtkLayout* area_ = nullptr;    // where it is placed, while it is
    gulong areaDestroyed_ = 0;
};

GstGraph::~GstGraph() {
    Detach();
    if (pipeline_ != nullptr) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
    if (holder_ != nullptr) gtk_widget_destroy(holder_);
    if (video_ != nullptr) g_object_unref(video_);
}

HResult GstGraph::RenderFile(const char16_t* file) {
    if (file == nullptr) return E_POINTER;
    if (pipeline_ != nullptr) return E_UNEXPECTED;
    const std::string found = FindFile(WideToUtf8(file).c_str());
    std::error_code ec;
    // GStreamer opens the file itself: only a regular file is handed to it.
    if (found.empty() || !IsRegularFile(found)) return VFW_E_NOT_FOUND;
    const std::string absolute = std::filesystem::absolute(found, ec).string();
    gchar* uri = gst_filename_to_uri(absolute.c_str(), nullptr);
    if (uri == nullptr) return VFW_E_NOT_FOUND;

    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    GstElement* videoSink = gst_element_factory_make(options_.videoSink.c_str(), nullptr);
    GstElement* audioSink = gst_element_factory_make(options_.audioSink.c_str(), nullptr);
    if (pipeline == nullptr || videoSink == nullptr || audioSink == nullptr) {
        for (GstElement* e : {pipeline, videoSink, audioSink}) {
            if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
        }
        g_free(uri);
        return VFW_E_CANNOT_RENDER;
    }
    g_object_set(pipeline, "uri", uri, "video-sink", videoSink, "audio-sink", audioSink, nullptr);
    g_free(uri);
    pipeline_ = static_cast<GstElement*>(gst_object_ref_sink(pipeline));
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(videoSink), "widget") != nullptr) {
        g_object_get(videoSink, "widget", &video_, nullptr);
    }
    if (video_ != nullptr) {
        // A sink whose widget is in no window opens a window of its own.
        holder_ = gtk_offscreen_window_new();
        gtk_container_add(GTK_CONTAINER(holder_), video_);
    }

    if (!Preroll()) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
        pipeline_ = nullptr;
        if (holder_ != nullptr) gtk_widget_destroy(holder_);
        holder_ = nullptr;
        if (video_ != nullptr) g_object_unref(video_);
        video_ = nullptr;
        return VFW_E_CANNOT_RENDER;
    }
    return S_OK;
}

// Brings the graph to its first frame. False on an error, a missing decoder
// (which playbin only reports, playing the rest) or a graph that never gets
// ready.
bool GstGraph::Preroll() {
    if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) return false;
    GstBus* bus = gst_element_get_bus(pipeline_);
    bool ready = false;
    bool failed = false;
    const gint64 deadline = g_get_monotonic_time() + gint64{options_.prerollTimeout} * 1000;
    while (!ready && !failed) {
        const gint64 left = deadline - g_get_monotonic_time();
        if (left <= 0) break;
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus, static_cast<GstClockTime>(left) * 1000,
            static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ELEMENT));
        if (message == nullptr) break;
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR || gst_is_missing_plugin_message(message)) {
            failed = true;
        } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE &&
                   GST_MESSAGE_SRC(message) == GST_OBJECT(pipeline_)) {
            ready = true;
        }
        gst_message_unref(message);
    }
    // A missing decoder may be reported just before the graph settles.
    while (ready && !failed) {
        GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ELEMENT);
        if (message == nullptr) break;
        failed = gst_is_missing_plugin_message(message);
        gst_message_unref(message);
    }
    // Nothing reads the graph's notifications from here on.
    gst_bus_set_flushing(bus, TRUE);
    gst_object_unref(bus);
    return ready && !failed;
}

HResult GstGraph::SetState(GstState state) {
    if (pipeline_ == nullptr) return S_FALSE;
    return gst_element_set_state(pipeline_, state) == GST_STATE_CHANGE_FAILURE ? E_FAIL : S_OK;
}

// Moves the sink's widget into a container, out of the one it is in.
void Move(GtkWidget* widget, GtkWidget* into, GtkLayout* area) {
    g_object_ref(widget);
    if (GtkWidget* parent = gtk_widget_get_parent(widget)) gtk_container_remove(GTK_CONTAINER(parent), widget);
    if (area != nullptr) {
        gtk_layout_put(area, widget, 0, 0);
    } else if (into != nullptr) {
        gtk_container_add(GTK_CONTAINER(into), widget);
    }
    g_object_unref(widget);
}

void GstGraph::Detach() {
    if (area_ == nullptr || video_ == nullptr) return;
    g_signal_handler_disconnect(area_, areaDestroyed_);
    areaDestroyed_ = 0;
    area_ = nullptr;
    Move(video_, holder_, nullptr);
}

void GstGraph::OnAreaDestroyed(GtkWidget* /*area*/, gpointer graph) { static_cast<GstGraph*>(graph)->Detach(); }

HResult GstGraph::put_Owner(WindowHandle owner) {
    if (video_ == nullptr) return S_OK;  // a sink without a picture on screen
    Detach();
    if (owner == nullptr) return S_OK;
    GtkLayout* area = gtk::ChildAreaOf(owner);
    if (area == nullptr) return E_INVALIDARG;
    area_ = area;
    areaDestroyed_ = g_signal_connect(area_, "destroy", G_CALLBACK(&GstGraph::OnAreaDestroyed), this);
    gtk_widget_hide(video_);
    Move(video_, nullptr, area_);
    return S_OK;
}

HResult GstGraph::SetWindowPosition(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    if (width < 0 || height < 0) return E_INVALIDARG;
    if (area_ == nullptr || video_ == nullptr) return S_OK;
    gtk_layout_move(area_, video_, left, top);
    gtk_widget_set_size_request(video_, width, height);
    return S_OK;
}

HResult GstGraph::put_Visible(bool visible) {
    if (video_ == nullptr) return S_OK;
    if (visible) {
        gtk_widget_show(video_);
    } else {
        gtk_widget_hide(video_);
    }
    return S_OK;
}

HResult GstGraph::GetVideoSize(std::int32_t* width, std::int32_t* height) {
    if (width == nullptr || height == nullptr) return E_POINTER;
    if (pipeline_ == nullptr) return E_FAIL;
    GstPad* pad = nullptr;
    g_signal_emit_by_name(pipeline_, "get-video-pad", 0, &pad);
    if (pad == nullptr) return E_FAIL;
    GstCaps* caps = gst_pad_get_current_caps(pad);
    gst_object_unref(pad);
    if (caps == nullptr) return E_FAIL;
    gint w = 0;
    gint h = 0;
    const GstStructure* structure = gst_caps_get_structure(caps, 0);
    const bool known = structure != nullptr && gst_structure_get_int(structure, "width", &w) &&
                       gst_structure_get_int(structure, "height", &h) && w > 0 && h > 0;
    gst_caps_unref(caps);
    if (!known) return E_FAIL;
    *width = w;
    *height = h;
    return S_OK;
}

class GstMovieSystem final : public MovieSystem {
public:
    explicit GstMovieSystem(MovieOptions options) : options_(std::move(options)) {}
    HResult CreateGraph(MovieGraph** out) override {
        if (out == nullptr) return E_POINTER;
        *out = new GstGraph(options_);
        return S_OK;
    }

private:
    MovieOptions options_;
};

}  // namespace

std::unique_ptr<MovieSystem> CreateMovieSystem(MovieOptions options) {
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        if (error != nullptr) g_error_free(error);
        return nullptr;
    }
    return std::make_unique<GstMovieSystem>(std::move(options));
}

}  // namespace platform::gst
