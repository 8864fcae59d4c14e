// The fixture of the shell's tests: the game's statics fresh, and doubles of
// the window system, message boxes, dialogs, graphics and keyboard installed.
#pragma once

#include "app/main_window.h"
#include "app/save_file.h"
#include "app/win_main.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_message_box.h"
#include "fakes/fake_window_system.h"
#include "fakes/recording_device.h"
#include "import/scenario_import.h"
#include "render/renderer_globals.h"
#include "support/game_test.h"

class ShellTest : public GameTest {
public:
    fakes::FakeWindowSystem windows_;
    fakes::FakeMessageBox boxes_;
    fakes::FakeDialogs dialogs_;
    fakes::RecordingGraphicsSystem graphics_;
    fakes::ScopedGraphicsSystem installGraphics_{&graphics_};
    fakes::FakeInput input_;
};
