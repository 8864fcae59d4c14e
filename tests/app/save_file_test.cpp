#include "app/save_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fakes/cp932.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_message_box.h"
#include "fakes/fake_music.h"
#include "game/expected_arrivals.h"
#include "game/game_frame.h"
#include "game/game_globals.h"
#include "game/scene_description.h"
#include "platform/random.h"
#include "platform/window_messages.h"
#include "support/game_test.h"
#include "support/scripted_player.h"
#include "support/entry_kinds.h"

namespace {

namespace fs = std::filesystem;

int g_windowTag = 0;
const platform::WindowHandle kWindow = reinterpret_cast<platform::WindowHandle>(&g_windowTag);

using Bytes = std::vector<unsigned char>;
using fakes::EntryKind;

// Files of this process cannot grow past the given bytes while it lives.
class FileSizeLimit {
public:
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, much as on a full disk.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, SIG_IGN);
        // Copying the old limits keeps the hard limit as it was. Lowering only the soft one lets
        // the destructor raise it again without privileges.
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, SIG_DFL);
    }
    // A copy would put the old limit back when it died, while the first object still relied on the
    // new one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
};

// Each test runs in a folder of its own, the current folder the save file
// lives in.
class SaveFileTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Remembered before the change of folder, so TearDown can go back.
        previous_ = fs::current_path();
        // The process id and the test's name keep tests that run at the same time in separate
        // folders.
        folder_ = fs::temp_directory_path() / ("quorvane-save-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a crashed run with the same process id may have left.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
    }
    void TearDown() override {
        // The process has to leave the folder before it is deleted, or the current folder would no
        // longer exist for the next test.
        fs::current_path(previous_);
        fs::remove_all(folder_);
        GameTest::TearDown();
    }

    // A game in progress: the set-up table, then some play's traces.
    static void PlayedGame() {
        g_gameState = GameState::PickUnit;
        g_game.SetupUnits();
        g_turn = 2;
        g_phase = 5;
        g_japanPoints = 37;
        g_alliedPoints = 12;
        g_gunSurpriseUsed = 1;
        g_airSurpriseCount = 3;
        g_units[0].column = 7;
        g_units[0].row = 9;
        g_units[0].hp -= 50;
        g_units[0].flags |= UnitFlag::Done;
        g_units[5].column = kOffBoardAllies;
        g_units[5].row = kOffBoardAllies;
        g_units[5].returnTurn = 3;
        g_units[30].flags = 0;  // a captured base
        g_units[30].presence = PresenceState::InCombat;
    }

    // A file that cannot be opened reads as empty, so a missing save shows up as a size or content
    // mismatch rather than an exception.
    static Bytes ReadFile(const char* name = kSaveFileName) {
        std::ifstream in(name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const Bytes& bytes) {
        std::ofstream out(kSaveFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The game as its save file holds it, laid out by offset: the counters
    // little-endian from 0, the gun surprise byte at 16 and three zero bytes,
    // the units' 224-byte records from 24.
    static Bytes GameImage() {
        // 24 bytes of header and 48 records of 224 bytes: 24 + 10752 = 10776.
        Bytes file(10776, 0);
        const auto put32 = [&file](std::size_t at, std::int32_t value) {
            const auto bits = static_cast<std::uint32_t>(value);
            // Takes the lowest byte first by shifting, whatever the host's byte order: 258 becomes
            // 02 01 00 00. The unsigned copy keeps the shifts well defined for negative values.
            for (std::size_t i = 0; i < 4; ++i) file[at + i] = static_cast<unsigned char>(bits >> (8 * i));
        };
        put32(0, g_turn);
        put32(4, g_phase);
        put32(8, g_japanPoints);
        put32(12, g_alliedPoints);
        file[16] = g_gunSurpriseUsed;
        put32(20, g_airSurpriseCount);
        // The copy below needs the units packed as 48 records of exactly this size; a changed Unit
        // stops the build here.
        static_assert(sizeof(g_units) == 48 * 224);
        std::memcpy(file.data() + 24, g_units, sizeof(g_units));
        return file;
    }
    // The values stay within the game's ranges but differ from PlayedGame's. Unit fields other
    // than these three keep what they had.
    static void Scramble() {
        for (Unit& unit : g_units) {
            unit.hp = 1;
            unit.column = 3;
            unit.row = 4;
        }
        g_turn = 1;
        g_phase = 1;
        g_japanPoints = g_alliedPoints = 0;
        g_gunSurpriseUsed = 0;
        g_airSurpriseCount = 0;
    }

    static void Tick() { g_game.Step(nullptr, kWindow, platform::WM_TIMER, 1, 0); }
    // The program as it comes up: everything at its start-up values, the
    // title board shown, a few ticks on the title screen.
    static void StartedAfresh() {
        ResetProgramStatics();
        g_game.ClearInstances();
        g_game.SetTitleBoard();
        g_game.InitCursorAndWorld();
        for (int i = 0; i < 3; ++i) Tick();
    }
    static void EmptyFolder() {
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    }

    // The one box of a save that did not happen; it says a previous save is
    // kept only when there was one.
    void ExpectSaveFailedBox(bool previousKept = true) const {
        ASSERT_EQ(boxes_.boxes().size(), 1u);
        EXPECT_EQ(boxes_.boxes()[0].text, previousKept
                                              ? Sj("セーブできませんでした。前のセーブデータは残っています。")
                                              : Sj("セーブできませんでした。セーブデータは作られませんでした。"));
        EXPECT_EQ(boxes_.boxes()[0].caption, Sj("セーブ失敗"));
        EXPECT_EQ(boxes_.boxes()[0].owner, nullptr);
    }
    // The one box of a save file that was refused.
    void ExpectDamagedBox() const {
        ASSERT_EQ(boxes_.boxes().size(), 1u);
        EXPECT_EQ(boxes_.boxes()[0].text, Sj("セーブデータが壊れているため、ロードしませんでした。"));
        EXPECT_EQ(boxes_.boxes()[0].caption, Sj("ロード失敗"));
        EXPECT_EQ(boxes_.boxes()[0].owner, nullptr);
    }
    // Loads over a scrambled game, which must stay as it was.
    void LoadLeavingTheGame() {
        Scramble();
        const Bytes before = GameImage();
        boxes_.Clear();
        LoadGame(nullptr, kWindow);
        EXPECT_EQ(GameImage(), before);
    }
    // The one box of a save file that is there but could not be read.
    void ExpectUnreadableBox() const {
        ASSERT_EQ(boxes_.boxes().size(), 1u);
        EXPECT_EQ(boxes_.boxes()[0].text, Sj("セーブデータを読み込めなかったため、ロードしませんでした。"));
        EXPECT_EQ(boxes_.boxes()[0].caption, Sj("ロード失敗"));
        EXPECT_EQ(boxes_.boxes()[0].owner, nullptr);
    }

    fakes::FakeMessageBox boxes_;
    fakes::Watchdog watchdog_;

private:
    fs::path previous_;
    fs::path folder_;
};

// Checks the file twice: as a whole against GameImage, and by literal bytes, so a mistake in
// GameImage's own layout would also be found.
TEST_F(SaveFileTest, SaveWritesTheRecordLayoutAndSaysSo) {
    PlayedGame();
    SaveGame();

    const Bytes file = ReadFile();
    ASSERT_EQ(file.size(), 10776u);
    EXPECT_EQ(file, GameImage());
    // Little-endian counters at their offsets, zero padding, units from 24.
    EXPECT_EQ(file[0], 2);
    EXPECT_EQ(file[4], 5);
    EXPECT_EQ(file[8], 37);
    EXPECT_EQ(file[12], 12);
    EXPECT_EQ(file[16], 1);
    // The OR of the three bytes is zero only if each of them is.
    EXPECT_EQ(file[17] | file[18] | file[19], 0);
    EXPECT_EQ(file[20], 3);
    EXPECT_EQ(0, std::memcmp(file.data() + 24, &g_units[0], sizeof(Unit)));
    // The last record starts at 24 + 47 * 224 = 10552 and ends at 10776, the end of the file.
    EXPECT_EQ(0, std::memcmp(file.data() + 24 + 47 * 224, &g_units[47], sizeof(Unit)));

    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text, Sj("セーブが終わりました。"));
    EXPECT_EQ(boxes_.boxes()[0].caption, Sj("セーブ終了"));
    EXPECT_EQ(boxes_.boxes()[0].owner, nullptr);
    // The temporary has become the save file, so its own name must be gone.
    EXPECT_FALSE(fs::exists("Velkarin.dat.new"));
}

TEST_F(SaveFileTest, SavingTwiceGivesTheSameFile) {
    PlayedGame();
    SaveGame();
    const Bytes first = ReadFile();
    SaveGame();
    EXPECT_EQ(ReadFile(), first);
}

// With no game set up the globals are still zero, and saving them is allowed and fills the whole
// length.
TEST_F(SaveFileTest, SaveBeforeAnyGameIsAllZero) {
    SaveGame();
    EXPECT_EQ(ReadFile(), Bytes(10776, 0));
}

TEST_F(SaveFileTest, LoadRestoresUnitsAndCountersOnly) {
    PlayedGame();
    const Bytes saved = GameImage();
    SaveGame();

    Scramble();
    g_gameState = GameState::PickUnit;
    g_viewpoint = Viewpoint::CursorLow;
    g_cursorColumn = 4;
    g_selectedUnit = 6;
    boxes_.Clear();
    LoadGame(nullptr, kWindow);

    EXPECT_EQ(GameImage(), saved);
    EXPECT_EQ(g_gameState, GameState::PickUnit);
    EXPECT_EQ(g_viewpoint, Viewpoint::CursorLow);
    EXPECT_EQ(g_cursorColumn, 4);
    EXPECT_EQ(g_selectedUnit, 6);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text, Sj("ロードが終わりました。"));
    EXPECT_EQ(boxes_.boxes()[0].caption, Sj("ロード終了"));
}

TEST_F(SaveFileTest, MissingFileIsNotLoadedAndAShortOneIsReportedDamaged) {
    PlayedGame();
    const Bytes game = GameImage();

    LoadGame(nullptr, kWindow);  // no file at all
    EXPECT_TRUE(boxes_.boxes().empty());
    PlayedGame();
    SaveGame();
    Bytes file = ReadFile();
    file.pop_back();
    Scramble();
    const Bytes scrambled = GameImage();
    WriteFile(file);
    boxes_.Clear();
    LoadGame(nullptr, kWindow);

    EXPECT_EQ(GameImage(), scrambled);
    ExpectDamagedBox();
    EXPECT_NE(game, scrambled);
}

TEST_F(SaveFileTest, LongerFileLoadsItsFirstRecord) {
    PlayedGame();
    const Bytes game = GameImage();
    Bytes file = game;
    file.push_back(0xEE);
    WriteFile(file);
    Scramble();
    LoadGame(nullptr, kWindow);
    EXPECT_EQ(GameImage(), game);
    EXPECT_EQ(boxes_.boxes().size(), 1u);
}

TEST_F(SaveFileTest, PaddingOfALoadedFileIsWrittenAgain) {
    PlayedGame();
    Bytes file = GameImage();
    file[17] = 0xAB;
    file[18] = 0xCD;
    file[19] = 0xEF;
    WriteFile(file);
    LoadGame(nullptr, kWindow);
    fs::remove(kSaveFileName);
    SaveGame();
    EXPECT_EQ(ReadFile(), file);
}

TEST_F(SaveFileTest, FailedWriteKeepsThePreviousSaveAndSaysSo) {
    PlayedGame();
    SaveGame();
    const Bytes previous = ReadFile();
    g_turn = 3;
    boxes_.Clear();

    // The disk is full after 100 bytes (a limit root is held to as well).
    {
        const FileSizeLimit limit(100);
        SaveGame();
    }

    EXPECT_EQ(ReadFile(), previous);
    EXPECT_FALSE(fs::exists(fs::symlink_status("Velkarin.dat.new")));
    ExpectSaveFailedBox();

    // A first save that fails does not claim an earlier one.
    fs::remove(kSaveFileName);
    boxes_.Clear();
    {
        const FileSizeLimit limit(100);
        SaveGame();
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(kSaveFileName)));
    ExpectSaveFailedBox(false);
}

// What may lie in the folder where the save goes, left by a crash or planted
// by somebody else: the save writes only a file it has just made itself, puts
// it only in the place of a regular file or of nothing, and never follows a
// link. What it cannot do it says, and the previous save stays.
TEST_F(SaveFileTest, SaveNeverWritesThroughWhatItFindsInTheFolder) {
    struct Case {
        const char* what;
        const char* entry;  // Velkarin.dat or its temporary
        EntryKind kind;
        bool saved;
        bool previousKept;  // when not saved: a save the load would read stays
    };
    const Case cases[] = {
        {"a link planted as the temporary", "Velkarin.dat.new", EntryKind::LinkToRegular, true, false},
        {"a dangling link as the temporary", "Velkarin.dat.new", EntryKind::DanglingLink, true, false},
        {"a link to a FIFO as the temporary", "Velkarin.dat.new", EntryKind::LinkToFifo, true, false},
        {"a FIFO as the temporary", "Velkarin.dat.new", EntryKind::Fifo, true, false},
        {"a stale temporary", "Velkarin.dat.new", EntryKind::Regular, true, false},
        {"a folder as the temporary", "Velkarin.dat.new", EntryKind::Folder, false, false},
        {"the save file a link", "Velkarin.dat", EntryKind::LinkToRegular, false, true},
        {"the save file a link to a FIFO", "Velkarin.dat", EntryKind::LinkToFifo, false, false},
        {"the save file a FIFO", "Velkarin.dat", EntryKind::Fifo, false, false},
        {"the save file a folder", "Velkarin.dat", EntryKind::Folder, false, false},
    };
    const std::string text = "not to be touched";
    const Bytes untouched(text.begin(), text.end());
    PlayedGame();
    const Bytes game = GameImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        fakes::MakeEntry(c.entry, c.kind, text);
        const fs::file_type before = fs::symlink_status(c.entry).type();
        boxes_.Clear();

        SaveGame();

        // No file anyone pointed the save at has changed.
        for (const char* target : {"Velkarin.dat.new.elsewhere/target", "Velkarin.dat.elsewhere/target"}) {
            if (fs::exists(target)) {
                EXPECT_EQ(ReadFile(target), untouched);
            }
        }
        if (c.saved) {
            EXPECT_EQ(fs::symlink_status(kSaveFileName).type(), fs::file_type::regular);
            EXPECT_EQ(ReadFile(), game);
            EXPECT_FALSE(fs::exists(fs::symlink_status("Velkarin.dat.new")));
            ASSERT_EQ(boxes_.boxes().size(), 1u);
            EXPECT_EQ(boxes_.boxes()[0].caption, Sj("セーブ終了"));
        } else {
            EXPECT_EQ(fs::symlink_status(c.entry).type(), before);
            if (std::string(c.entry) == "Velkarin.dat.new") {
                EXPECT_FALSE(fs::exists(kSaveFileName));
            }
            ExpectSaveFailedBox(c.previousKept);
        }
    }
}

TEST_F(SaveFileTest, RecordsOutsideTheGamesRangesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(SaveRecord&)> spoil;
    };
    const Case cases[] = {
        {"column beyond the grid", [](SaveRecord& r) { r.units[3].column = 17; }},
        {"negative row", [](SaveRecord& r) { r.units[3].row = -1; }},
        {"half parked", [](SaveRecord& r) { r.units[3].column = kOffBoardAllies; r.units[3].row = 5; }},
        {"entry cell off the grid", [](SaveRecord& r) { r.units[3].entryRow = 400; }},
        {"facing", [](SaveRecord& r) { r.units[3].facing = 4; }},
        {"movement points", [](SaveRecord& r) { r.units[3].movePoints = 99; }},
        {"anti-aircraft dice", [](SaveRecord& r) { r.units[3].aaDice = 0x7FFFFFFF; }},
        {"aircraft", [](SaveRecord& r) { r.units[3].aircraft = 1000000; }},
        {"type", [](SaveRecord& r) { r.units[3].type = static_cast<UnitType>(4); }},
        {"class", [](SaveRecord& r) { r.units[3].unitClass = static_cast<UnitClass>(13); }},
        {"side", [](SaveRecord& r) { r.units[3].flags = 2; }},
        {"unknown flag bits", [](SaveRecord& r) { r.units[3].flags = 0x20; }},
        {"side at set-up", [](SaveRecord& r) { r.units[3].initialSide = -1; }},
        {"presence", [](SaveRecord& r) { r.units[3].presence = static_cast<PresenceState>(7); }},
        {"name without its end", [](SaveRecord& r) { std::memset(r.units[3].name, 'A', kUnitNameSize); }},
        {"turn", [](SaveRecord& r) { r.turn = 5; }},
        {"phase", [](SaveRecord& r) { r.phase = -1; }},
        {"gun surprise", [](SaveRecord& r) { r.gunSurpriseUsed = 2; }},
        {"air surprise", [](SaveRecord& r) { r.airSurpriseCount = -1; }},
    };
    PlayedGame();
    const Bytes good = GameImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveRecord record;
        std::memcpy(&record, good.data(), sizeof(record));
        c.spoil(record);
        WriteFile(Bytes(reinterpret_cast<unsigned char*>(&record),
                        reinterpret_cast<unsigned char*>(&record) + sizeof(record)));
        LoadLeavingTheGame();
        ExpectDamagedBox();
        PlayedGame();
    }
    // The unspoilt record loads: the checks do not refuse a real game.
    WriteFile(good);
    Scramble();
    LoadGame(nullptr, kWindow);
    EXPECT_EQ(GameImage(), good);
}

// The save file as a player may keep it (a link to a file elsewhere) loads.
// Where there is none (a link to nothing included) the load says nothing;
// anything else standing in its place is not read, at once (nothing blocks on
// a FIFO and nothing reads a device), and the player is told that the save
// could not be read. So is a file whose reading fails.
TEST_F(SaveFileTest, LoadReadsOnlyARegularFileAndSaysWhenOneCannotBeRead) {
    struct Case {
        EntryKind kind;
        bool silent;  // nothing there: no box
    };
    const Case cases[] = {
        {EntryKind::Missing, true},        {EntryKind::LinkToRegular, false}, {EntryKind::Folder, false},
        {EntryKind::Fifo, false},          {EntryKind::LinkToFifo, false},    {EntryKind::LinkToDevice, false},
        {EntryKind::DanglingLink, true},
    };
    PlayedGame();
    const Bytes game = GameImage();
    const std::string image(game.begin(), game.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(fakes::KindName(c.kind));
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        fakes::MakeEntry(kSaveFileName, c.kind, image);
        Scramble();
        const Bytes scrambled = GameImage();
        boxes_.Clear();

        LoadGame(nullptr, kWindow);

        if (fakes::IsReadable(c.kind)) {
            EXPECT_EQ(GameImage(), game);
            ASSERT_EQ(boxes_.boxes().size(), 1u);
            EXPECT_EQ(boxes_.boxes()[0].caption, Sj("ロード終了"));
        } else {
            EXPECT_EQ(GameImage(), scrambled);
            if (c.silent) {
                EXPECT_TRUE(boxes_.boxes().empty());
            } else {
                ExpectUnreadableBox();
            }
        }
        PlayedGame();
    }

    // A file whose read fails: this process's own memory from address 0,
    // which is not mapped.
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    fs::create_symlink("/proc/self/mem", kSaveFileName);
    LoadLeavingTheGame();
    ExpectUnreadableBox();

    // A file the player may not read (root reads it all the same).
    fs::remove(kSaveFileName);
    WriteFile(game);
    fs::permissions(kSaveFileName, fs::perms::none);
    if (::access(kSaveFileName, R_OK) != 0) {
        LoadLeavingTheGame();
        ExpectUnreadableBox();
    }
    fs::permissions(kSaveFileName, fs::perms::owner_all);
}

// The save that replaces another keeps who may read and write it; a first
// save is made with the umask's mode.
TEST_F(SaveFileTest, ReplacementKeepsThePreviousSavesAccess) {
    const mode_t umask = ::umask(022);
    PlayedGame();
    SaveGame();
    EXPECT_EQ(fs::status(kSaveFileName).permissions() & fs::perms::all, static_cast<fs::perms>(0644));
    for (const int mode : {0600, 0640, 0604, 0444, 0666}) {
        SCOPED_TRACE(mode);
        ::chmod(kSaveFileName, static_cast<mode_t>(mode));
        SaveGame();
        EXPECT_EQ(fs::status(kSaveFileName).permissions() & fs::perms::all, static_cast<fs::perms>(mode));
        EXPECT_EQ(ReadFile(), GameImage());
    }
    // The owner and group as well, where this process may give them away.
    struct stat before {};
    ASSERT_EQ(::stat(kSaveFileName, &before), 0);
    const uid_t owner = ::geteuid() == 0 ? 65534 : before.st_uid;
    const gid_t group = ::geteuid() == 0 ? 65534 : before.st_gid;
    ASSERT_EQ(::chown(kSaveFileName, owner, group), 0);
    ::chmod(kSaveFileName, 0640);
    SaveGame();
    struct stat after {};
    ASSERT_EQ(::stat(kSaveFileName, &after), 0);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    ::umask(umask);
}

// Games played to their end by a random player, saved every so often: every
// state they reach is written byte for byte, taken back by the load's checks,
// and a save loaded later puts the game back exactly.
TEST_F(SaveFileTest, EveryStateOfPlayedGamesSavesAndLoadsBack) {
    fakes::FakeDialogs dialogs;
    int saves = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        ResetProgramStatics();
        platform::SeedRandom(seed);
        fakes::ScriptedPlayer player(fakes::ScriptedPlayer::Style::Random, seed * 7919u);
        Bytes midGame;
        for (int tick = 0; tick < 200000 && g_gameState != GameState::GameOver; ++tick) {
            player.BeforeTick();
            g_game.Step(nullptr, nullptr, platform::WM_TIMER, 1, 0);
            if (tick % 23 != 0) continue;

            const Bytes image = GameImage();
            SaveGame();
            ASSERT_EQ(ReadFile(), image) << "seed " << seed << ", tick " << tick;
            ASSERT_TRUE(IsPlayableRecord(g_saveRecord)) << "seed " << seed << ", tick " << tick;
            ++saves;
            if (midGame.empty() && g_turn == 2) {
                midGame = image;
                fs::copy_file(kSaveFileName, "mid-game.dat");
            }
        }
        ASSERT_EQ(g_gameState, GameState::GameOver) << "seed " << seed;
        ASSERT_FALSE(midGame.empty());
        fs::rename("mid-game.dat", kSaveFileName);
        boxes_.Clear();
        LoadGame(nullptr, kWindow);
        EXPECT_EQ(GameImage(), midGame) << "seed " << seed;
        EXPECT_EQ(boxes_.boxes().back().caption, Sj("ロード終了"));
        boxes_.Clear();
    }
    EXPECT_GT(saves, 1000);
}

// A game saved in its second turn and opened from the title screen of a
// program started afresh goes on where it was saved: the loaded phase waits
// for the player's pick, the board and the music are those of a game, and the
// reinforcement list the title's set-up builds brings the third turn's ships.
TEST_F(SaveFileTest, AGameSavedInTurnTwoGoesOnFromTheTitleOfAFreshProgram) {
    const auto japaneseDone = [] {
        int done = 0;
        for (const Unit& u : g_units) {
            if (SideOf(u) == 0 && (u.flags & UnitFlag::Done) != 0 && IsPlayableCell(u.column, u.row)) ++done;
        }
        return done;
    };

    // The first run: played into the second phase of turn 2 until the player
    // has acted with one unit, then saved.
    Bytes saved;
    ReinforcementEntry listInRun[kReinforcementSlots];
    {
        fakes::FakeDialogs dialogs;
        fakes::FakeMusic music;
        StartedAfresh();
        platform::SeedRandom(20261231);
        fakes::ScriptedPlayer player(fakes::ScriptedPlayer::Style::Steady, 7);
        for (int tick = 0; tick < 200000; ++tick) {
            if (g_turn == 2 && g_phase == 2 && g_gameState == GameState::PickUnit && japaneseDone() > 0) break;
            player.BeforeTick();
            Tick();
        }
        ASSERT_EQ(g_turn, 2);
        ASSERT_EQ(g_phase, 2);
        ASSERT_EQ(g_gameState, GameState::PickUnit);
        ASSERT_GT(g_japanPoints + g_alliedPoints, 0) << "no engagement in the first run";
        RecordProperty("savedJapanPoints", g_japanPoints);
        RecordProperty("savedAlliedPoints", g_alliedPoints);
        SaveGame();
        saved = ReadFile();
        ASSERT_EQ(saved, GameImage());
        std::memcpy(listInRun, g_game.m_reinforcements, sizeof(listInRun));
    }

    // The second run: a program started afresh loads it on its title screen.
    fakes::FakeDialogs dialogs;
    fakes::FakeMusic music;
    music.AddFile("data\\rbutai.mid");
    music.AddFile("rbutai.mid");
    StartedAfresh();
    boxes_.Clear();
    GameState stateInBox = GameState::Title;
    boxes_.WhileOpen([&] { stateInBox = g_gameState; });
    std::size_t boxesBeforeClip = 0;
    dialogs.WhileOpen([&] { boxesBeforeClip = boxes_.boxes().size(); });
    LoadGame(nullptr, kWindow);

    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].caption, Sj("ロード終了"));
    EXPECT_EQ(stateInBox, GameState::NewGame);  // the title is left before the box
    // Then what the title click does: the clip, the board, the title music
    // loaded, the new game's list and its music.
    ASSERT_EQ(dialogs.movieClips(), std::vector<int>{0});
    EXPECT_EQ(dialogs.dialogs()[0].owner, kWindow);
    EXPECT_EQ(boxesBeforeClip, 1u);
    EXPECT_EQ(g_boardInstances[0].meshIndex, static_cast<std::int32_t>(MeshId::Board));
    EXPECT_NE(g_game.m_titleSegment, nullptr);
    EXPECT_EQ(g_game.m_reinforcementCount, 27);
    // The list, which the save does not hold, in the order the first run's
    // turn starts had left it.
    EXPECT_EQ(std::memcmp(g_game.m_reinforcements, listInRun, sizeof(listInRun)), 0);
    ASSERT_EQ(music.playing().size(), 1u);
    EXPECT_EQ(music.playing()[0], g_game.m_musicSegments[0]);
    // And the saved game over it: units with their done flags, turn, phase,
    // points and surprise counters, waiting for the player's pick.
    EXPECT_EQ(GameImage(), saved);
    EXPECT_EQ(g_gameState, GameState::PickUnit);
    EXPECT_EQ(g_inputEvents, 0);
    EXPECT_EQ(g_selectedUnit, -1);
    EXPECT_EQ(g_targetUnit, -1);
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_EQ(g_gameState, GameState::PickUnit);
    EXPECT_EQ(GameImage(), saved);
    EXPECT_EQ(boxes_.boxes().size(), 1u);  // no turn or phase message in between

    // Played on to the result.
    std::vector<std::vector<std::string>> arrivals(3);
    std::vector<std::string> captions;
    boxes_.WhileOpen([&] {
        const fakes::RecordedBox& box = boxes_.boxes().back();
        captions.push_back(box.caption);
        if (box.caption == Sj("日本軍増援") || box.caption == Sj("米軍増援")) {
            ASSERT_GE(g_turn, 1);
            ASSERT_LE(g_turn, 3);
            arrivals[g_turn - 1].push_back(box.text);
        }
    });
    fakes::ScriptedPlayer player(fakes::ScriptedPlayer::Style::Steady, 11);
    for (int tick = 0; tick < 400000 && g_gameState != GameState::GameOver; ++tick) {
        player.BeforeTick();
        Tick();
    }
    ASSERT_EQ(g_gameState, GameState::GameOver);
    EXPECT_EQ(g_turn, 4);
    // The loaded phase is not announced again: the next phase or turn is.
    std::vector<std::string> announcements;
    for (const auto& box : boxes_.boxes()) {
        if (box.caption == Sj("ターン開始") || box.caption == Sj("フェイズ更新")) announcements.push_back(box.text);
    }
    ASSERT_FALSE(announcements.empty());
    EXPECT_TRUE(announcements[0] == Sj("第3フェイズが開始されます") || announcements[0] == Sj("第3ターンが開始されます"))
        << announcements[0];
    EXPECT_EQ(std::count(captions.begin(), captions.end(), Sj("ターン開始")), 1);
    EXPECT_TRUE(arrivals[0].empty());
    EXPECT_TRUE(arrivals[1].empty());
    // The third turn brings the ships a game played in one run brings, in
    // the same order.
    EXPECT_EQ(arrivals[2], ExpectedArrivals()[2]);
    RecordProperty("thirdTurnArrivals", static_cast<int>(arrivals[2].size()));
    RecordProperty("japanPoints", g_japanPoints);
    RecordProperty("alliedPoints", g_alliedPoints);
    const std::int64_t j = g_japanPoints;
    const std::int64_t a = g_alliedPoints;
    EXPECT_EQ(boxes_.boxes().back().text, 3 * j >= 5 * a ? Sj("日本軍戦略的勝利")
                                          : j > a        ? Sj("日本軍作戦的勝利")
                                                         : Sj("日本軍敗北"));
}

// A load that brings no game leaves the title screen as it is; the title
// click then starts a new game from the set-up table as it always has.
TEST_F(SaveFileTest, ALoadThatBringsNoGameLeavesTheTitle) {
    struct Case {
        const char* what;
        std::function<void()> makeFile;
        const char* caption;  // of the one box the load shows, if any
    };
    const Case cases[] = {
        {"no save file", [] {}, nullptr},
        {"a damaged save file", [] { WriteFile(Bytes(100, 0xEE)); }, "ロード失敗"},
        {"a save made on the title screen", [] { SaveGame(); }, "ロード終了"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::FakeDialogs dialogs;
        EmptyFolder();
        StartedAfresh();
        c.makeFile();
        boxes_.Clear();
        LoadGame(nullptr, kWindow);

        if (c.caption == nullptr) {
            EXPECT_TRUE(boxes_.boxes().empty());
        } else {
            ASSERT_EQ(boxes_.boxes().size(), 1u);
            EXPECT_EQ(boxes_.boxes()[0].caption, Sj(c.caption));
        }
        EXPECT_EQ(g_gameState, GameState::Title);
        EXPECT_TRUE(dialogs.dialogs().empty());
        EXPECT_EQ(g_boardInstances[0].meshIndex, static_cast<std::int32_t>(MeshId::TitleBoard));

        fakes::ScriptedPlayer::Click();
        for (int i = 0; i < 4; ++i) Tick();
        EXPECT_EQ(dialogs.movieClips(), std::vector<int>{0});
        EXPECT_EQ(g_gameState, GameState::PickUnit);
        EXPECT_EQ(g_turn, 1);
        EXPECT_EQ(g_game.m_reinforcementCount, 27);
        ASSERT_GE(boxes_.boxes().size(), 2u);
        EXPECT_EQ(boxes_.boxes()[c.caption == nullptr ? 0 : 1].text, Sj("第1ターンが開始されます"));
        EXPECT_EQ(boxes_.boxes().back().text, Sj("第1フェイズが開始されます"));
    }
}

// Commands chosen while the box of a load on the title screen is open find
// the title left: a second load is one into the game under way, and the game
// is set up once; an end-phase command gives way to the loaded game's pick.
TEST_F(SaveFileTest, CommandsWhileTheLoadsBoxIsOpenLeaveOneGameSetUp) {
    struct Case {
        const char* what;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"a second load", [] { LoadGame(nullptr, kWindow); }},
        {"the end-phase command", [] { fakes::ScriptedPlayer::EndPhaseCommand(); }},
    };
    PlayedGame();
    SaveGame();
    const Bytes saved = ReadFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::FakeDialogs dialogs;
        fakes::FakeMusic music;
        music.AddFile("rbutai.mid");
        StartedAfresh();
        bool chosen = false;
        boxes_.WhileOpen([&] {
            if (chosen) return;
            chosen = true;
            c.command();
        });
        LoadGame(nullptr, kWindow);
        boxes_.WhileOpen(nullptr);

        EXPECT_EQ(dialogs.movieClips(), std::vector<int>{0});
        EXPECT_EQ(music.playing().size(), 1u);  // one background music
        EXPECT_EQ(g_gameState, GameState::PickUnit);
        EXPECT_EQ(GameImage(), saved);
    }
}

}  // namespace
