/*
 * Runs WinMain from start to finish inside the test process and checks what it asked of the window
 * system, message box and graphics doubles. Before a test body runs, the fixture stocks the
 * models, makes showing the window activate it, and points XDG_RUNTIME_DIR at a folder of this
 * process. A test then queues messages or spoils one dependency, calls Run, and reads the doubles'
 * records and the game's globals afterwards. What a test changes in the environment has to be put
 * back, since later tests share the process.
 */
#include "app/win_main.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/app_statics.h"
#include "fakes/cp932.h"
#include "fakes/fake_model_files.h"
#include "game/game_globals.h"
#include "game/turn_engine.h"
#include "platform/single_instance.h"
#include "shell_test.h"

namespace {

// Start-up needs the 14 models; the doubles hold them.
const char* const kModels[] = {
    "data\\map.x",         "data\\map2.x",        "data\\hani.x",         "data\\cursor.x",    "data\\world.x",
    "data\\moveend.x",     "data\\J_Landship.x",  "data\\J_Carrier.x",    "data\\J_BattleShip.x", "data\\J_Base.x",
    "data\\A_Landship.x",  "data\\A_Carrier.x",   "data\\A_Battleship.x", "data\\A_Base.x",
};

// Members are public because the failure table's lambdas reach them through a WinMainTest
// reference, which protected access would not allow from a TEST_F body.
class WinMainTest : public ShellTest {
public:
    void SetUp() override {
        ShellTest::SetUp();
        // The process id in the name keeps test programs running at the same time out of each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("quorvane-entry-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (old != nullptr) previousRuntime_ = old;
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        // One empty texture name gives each model a single untextured triangle.
        for (const char* model : kModels) meshes_.Add(model, {""});
        // Showing the window activates it, as the desktop does.
        windows_.OnShow([](platform::WindowHandle window) {
            platform::GetWindowSystem().SendMessage(window, platform::WM_ACTIVATE, platform::WA_ACTIVE, 0);
        });
    }
    void TearDown() override {
        // Empty stands for "was not set", so a variable that was set but empty also ends up unset.
        if (previousRuntime_.empty()) {
            ::unsetenv("XDG_RUNTIME_DIR");
        } else {
            ::setenv("XDG_RUNTIME_DIR", previousRuntime_.c_str(), 1);
        }
        ShellTest::TearDown();
        std::filesystem::remove_all(folder_);
    }

    int Run() { return WinMain(nullptr, nullptr, "", platform::SW_SHOWDEFAULT); }
    // Matches a whole logged call, and looks at the fixture's windows_ only, not at a double a
    // test installs itself.
    bool Called(const std::string& call) const {
        for (const std::string& c : windows_.calls()) {
            if (c == call) return true;
        }
        return false;
    }

    fakes::FakeMeshFiles meshes_;
    // Left without files, so every Decode through it is refused.
    fakes::FakeImages images_;
    std::filesystem::path folder_;
    std::string previousRuntime_;
};

TEST_F(WinMainTest, StartsTheWindowRunsTheLoopAndTearsDown) {
    windows_.QueueMessage(platform::WM_TIMER);
    windows_.QueueMessage(platform::WM_KEYUP, 'Q');
    EXPECT_EQ(Run(), 0);

    const auto& created = windows_.created();
    EXPECT_EQ(created.className, "Quorvane");
    EXPECT_EQ(created.caption, "Quorvane");
    EXPECT_EQ(created.style, platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX);
    EXPECT_EQ(created.x, 50);
    EXPECT_EQ(created.y, 50);
    EXPECT_EQ(created.width, 850);
    EXPECT_EQ(created.height, 650);
    EXPECT_TRUE(windows_.shown());
    EXPECT_EQ(windows_.timerMilliseconds(), 22);
    EXPECT_EQ(g_gameState, GameState::Title);
    // The first tick already stepped: showing the window activated it.
    EXPECT_EQ(g_stepCount, 1);
    EXPECT_TRUE(Called("UnregisterClass Quorvane"));
    // Read before TearDown runs, so it is WinMain itself that must have cleared both globals.
    EXPECT_EQ(g_device, nullptr);
    EXPECT_EQ(g_keyboard, nullptr);
    EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(WinMainTest, ASecondCopyIsRefused) {
    // Held until the test body ends, so Run meets a lock already taken under the same name and in
    // the same folder.
    platform::InstanceLock first;
    ASSERT_EQ(first.Acquire("Quorvane"), platform::InstanceLock::Result::Acquired);
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text, Sj("既に起動中です。"));
    EXPECT_EQ(boxes_.boxes()[0].caption, "ERROR");
    EXPECT_EQ(boxes_.boxes()[0].style, platform::MB_ICONERROR);
    EXPECT_EQ(boxes_.boxes()[0].owner, nullptr);
    // The refusal comes before the window system is called at all.
    EXPECT_TRUE(windows_.calls().empty());
}

// With no private folder for the lock the game still comes up, as it does
// when the lock cannot be made, but says so.
TEST_F(WinMainTest, ALockThatCannotBeMadeIsReportedAndStartUpGoesOn) {
    // A plain file stands where a directory is needed, so neither a runtime folder below it nor a
    // temporary folder in its place can be used.
    std::ofstream(folder_ / "file") << "x";
    const char* temporary = std::getenv("TMPDIR");
    const std::string previousTemporary = temporary != nullptr ? temporary : "";
    ::setenv("XDG_RUNTIME_DIR", (folder_ / "file" / "runtime").c_str(), 1);
    ::setenv("TMPDIR", (folder_ / "file").c_str(), 1);
    windows_.QueueMessage(platform::WM_KEYUP, 'Q');
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Put back here because TearDown restores only XDG_RUNTIME_DIR.
    if (previousTemporary.empty()) {
        ::unsetenv("TMPDIR");
    } else {
        ::setenv("TMPDIR", previousTemporary.c_str(), 1);
    }
    EXPECT_NE(said.find("the single-instance lock"), std::string::npos) << said;
    EXPECT_TRUE(windows_.shown());
    EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(WinMainTest, FailuresStopStartUpBeforeTheWindowIsShown) {
    // One way to break start-up: spoil receives the fixture and the round's own window double, and
    // boxShown says whether the user is told by a message box or start-up ends without one.
    struct Case {
        const char* what;
        std::function<void(WinMainTest&, fakes::FakeWindowSystem&)> spoil;
        bool boxShown;
    };
    const Case cases[] = {
        {"registration", [](WinMainTest&, fakes::FakeWindowSystem& w) { w.FailRegistration(true); }, false},
        {"device", [](WinMainTest& t, fakes::FakeWindowSystem&) { t.graphics_.failFirst = 100; }, true},
        {"keyboard", [](WinMainTest& t, fakes::FakeWindowSystem&) { t.input_.keyboardResult = platform::E_FAIL; }, false},
        {"a model", [](WinMainTest& t, fakes::FakeWindowSystem&) { t.meshes_.files.erase("data\\world.x"); }, true},
        {"memory for a model", [](WinMainTest& t, fakes::FakeWindowSystem&) { t.meshes_.outOfMemoryAt = "data\\world.x"; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh doubles for each round, so a box or timer from one case cannot count in the next.
        fakes::FakeWindowSystem windows;
        fakes::FakeMessageBox boxes;
        c.spoil(*this, windows);
        // The exit code is 0 for failures too, so only the checks below tell them from a normal
        // run.
        EXPECT_EQ(Run(), 0);
        EXPECT_FALSE(windows.shown());
        EXPECT_EQ(windows.timerMilliseconds(), 0);
        EXPECT_EQ(!boxes.boxes().empty(), c.boxShown);
        EXPECT_EQ(g_device, nullptr);
        EXPECT_EQ(g_keyboard, nullptr);
        // WinMain runs once per case in this one process, so the entry statics are reset and every
        // fault is undone, whichever case set it. Adding the model again simply overwrites it
        // where it was not erased.
        ResetEntryStatics();
        graphics_.failFirst = 0;
        input_.keyboardResult = platform::S_OK;
        meshes_.Add("data\\world.x", {""});
        meshes_.outOfMemoryAt.clear();
    }
}

// Unlike the failures above, this one is reported in a box and start-up still goes on to show the
// window.
TEST_F(WinMainTest, AFontThatCannotBeMadeLetsTheGameComeUp) {
    graphics_.device.createFontResult = platform::E_FAIL;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(windows_.shown());
    EXPECT_FALSE(boxes_.boxes().empty());
}

}  // namespace
