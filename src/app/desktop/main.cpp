// The program on the Linux desktop: installs the desktop implementations of
// the layer's services, then runs the game's entry.
#include <cstdio>
#include <memory>

#include "app/unhandled_errors.h"
#include "app/win_main.h"
#include "platform/assimp/assimp_mesh_reader.h"
#include "platform/fluidsynth/fluid_music.h"
#include "platform/gl/gl_graphics_system.h"
#include "platform/gl/rendering_threads.h"
#include "platform/gst/gst_movie.h"
#include "platform/gtk/gtk_desktop.h"
#include "platform/image/image_decoder.h"
#include "platform/mesh_loader.h"
#include "platform/movie_graph.h"
#include "platform/music_performance.h"
#include "platform/texture_loader.h"

namespace {

int RunProgram(int argc, char** argv) {
    platform::gl::ChooseRenderingThreads();  // before GTK or GL loads a driver
    if (!platform::gtk::InstallDesktop(&argc, &argv)) {
        std::fprintf(stderr, "quorvane: cannot open the X display\n");
        return 1;
    }
    platform::gl::InstallGraphicsSystem();
    static platform::assimp::AssimpMeshReader meshes;
    platform::SetMeshFileReader(&meshes);
    static platform::image::FileImageDecoder images;
    platform::SetImageFileDecoder(&images);
    const std::unique_ptr<platform::MovieSystem> movies = platform::gst::CreateMovieSystem();
    platform::SetMovieSystem(movies.get());
    const std::unique_ptr<platform::MusicSystem> music = platform::fluid::CreateMusicSystem();
    platform::SetMusicSystem(music.get());
    platform::gtk::ListenForSessionCommands();

    const int exitCode = WinMain(nullptr, nullptr, "", platform::SW_SHOWDEFAULT);
    platform::SetMusicSystem(nullptr);
    platform::SetMovieSystem(nullptr);
    return exitCode;
}

}  // namespace

// What the start-up steps and the game do not handle themselves ends the
// program here, with one line that names it.
int main(int argc, char** argv) {
    EndUnhandledErrorsWithTheirLine();
    try {
        return RunProgram(argc, argv);
    } catch (...) {
        EndOnUnhandledError(std::current_exception());
    }
}
