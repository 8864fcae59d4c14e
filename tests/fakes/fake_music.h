// A music performance double: records every call in order and what each
// object was asked (what was loaded, downloaded, looped, played, stopped),
// fails the operations a test names, and finds only the files a test adds.
//
// Objects handed out count their references but are kept until the program
// ends (kept_objects.h).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fakes/kept_objects.h"
#include "platform/music_performance.h"

namespace fakes {

class FakeMusic;

struct FakeMusicLog {
    std::vector<std::string> calls;  // operation names, in order
    std::set<std::string> failing;   // operation names that return E_FAIL
    std::set<std::string> files;     // file names the loader finds, as asked
    bool available = true;           // false: nothing can be created
};

class FakeMusicObjectBase : public KeptObject {
public:
    std::uint32_t refs = 1;
    std::uint32_t releases = 0;
};

class FakeMusicSegmentState final : public platform::MusicSegmentState, public FakeMusicObjectBase {
public:
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override;
    ~FakeMusicSegmentState() override = default;
};

class FakeMusicPlayHandle final : public platform::MusicPlayHandle, public FakeMusicObjectBase {
public:
    explicit FakeMusicPlayHandle(std::shared_ptr<FakeMusicLog> log) : log_(std::move(log)) {}
    ~FakeMusicPlayHandle() override = default;
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override;
    platform::HResult QuerySegmentState(platform::MusicSegmentState** out) override;

    FakeMusicSegmentState* state = nullptr;  // the one handed out by QuerySegmentState

private:
    std::shared_ptr<FakeMusicLog> log_;
};

class FakeMusicAudioPath final : public platform::MusicAudioPath, public FakeMusicObjectBase {
public:
    ~FakeMusicAudioPath() override = default;
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override;
};

class FakeMusicSegment final : public platform::MusicSegment, public FakeMusicObjectBase {
public:
    FakeMusicSegment(std::shared_ptr<FakeMusicLog> log, std::string name)
        : file(std::move(name)), log_(std::move(log)) {}
    ~FakeMusicSegment() override = default;
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override;
    platform::HResult SetParam(platform::MusicParam param, std::uint32_t groupBits, std::uint32_t trackIndex,
                               platform::MusicTime time, void* data) override;
    platform::HResult Download(platform::MusicPerformance* performance) override;
    platform::HResult Unload(platform::MusicPerformance* performance) override;
    platform::HResult SetLoopPoints(platform::MusicTime start, platform::MusicTime end) override;
    platform::HResult SetRepeats(std::uint32_t repeats) override;

    std::string file;  // the name it was loaded by (UTF-8)
    bool standardMidiFile = false;
    std::uint32_t paramGroupBits = 0;
    std::uint32_t paramTrackIndex = 0;
    int downloads = 0;
    int unloads = 0;
    platform::MusicPerformance* downloadedTo = nullptr;
    bool loopPointsSet = false;
    platform::MusicTime loopStart = -1;
    platform::MusicTime loopEnd = -1;
    bool repeatsSet = false;
    std::uint32_t repeats = 0;
    int plays = 0;
    std::uint32_t playFlags = 0;
    platform::MusicTime playStartTime = 0;
    bool playing = false;

private:
    std::shared_ptr<FakeMusicLog> log_;
};

class FakeMusicLoader final : public platform::MusicLoader, public FakeMusicObjectBase {
public:
    FakeMusicLoader(FakeMusic* owner, std::shared_ptr<FakeMusicLog> log) : owner_(owner), log_(std::move(log)) {}
    ~FakeMusicLoader() override = default;
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override;
    platform::HResult SetSearchDirectory(platform::MusicObjectClass objectClass, const char16_t* folder,
                                         bool clearCache) override;
    platform::HResult LoadObjectFromFile(platform::MusicObjectClass objectClass, const char16_t* fileName,
                                         platform::MusicSegment** out) override;

    bool searchDirectorySet = false;
    std::string searchDirectory;  // UTF-8
    platform::MusicObjectClass searchClass = platform::MusicObjectClass::Segment;
    bool clearCache = true;
    std::vector<std::string> requested;  // every file name asked for, found or not

private:
    friend class FakeMusic;
    FakeMusic* owner_;  // null once the double has gone
    std::shared_ptr<FakeMusicLog> log_;
};

class FakeMusicPerformance final : public platform::MusicPerformance, public FakeMusicObjectBase {
public:
    FakeMusicPerformance(FakeMusic* owner, std::shared_ptr<FakeMusicLog> log)
        : owner_(owner), log_(std::move(log)) {}
    ~FakeMusicPerformance() override = default;
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override;
    platform::HResult InitAudio(platform::WindowHandle window, std::uint32_t defaultPathType,
                                std::uint32_t channelCount, std::uint32_t features) override;
    platform::HResult GetDefaultAudioPath(platform::MusicAudioPath** out) override;
    platform::HResult PlaySegmentEx(platform::MusicSegment* source, std::uint32_t flags,
                                    platform::MusicTime startTime, platform::MusicPlayHandle** state) override;
    platform::HResult IsPlaying(platform::MusicSegment* segment, platform::MusicSegmentState* state) override;
    platform::HResult StopEx(platform::MusicSegment* segment, platform::MusicTime stopTime,
                             std::uint32_t flags) override;
    platform::HResult Stop(platform::MusicSegment* segment, platform::MusicSegmentState* state,
                           platform::MusicTime stopTime, std::uint32_t flags) override;
    platform::HResult CloseDown() override;

    bool audioInitialised = false;
    platform::WindowHandle window = nullptr;
    std::uint32_t pathType = 0;
    std::uint32_t channels = 0;
    std::uint32_t features = 0;
    FakeMusicAudioPath* audioPath = nullptr;  // the default path, once asked for
    int stopAllCalls = 0;
    bool closedDown = false;

private:
    friend class FakeMusic;
    FakeMusic* owner_;  // null once the double has gone
    std::shared_ptr<FakeMusicLog> log_;
};

class FakeMusic final : public platform::MusicSystem {
public:
    // Installs itself; the destructor puts back what was installed before.
    FakeMusic();
    ~FakeMusic() override;
    FakeMusic(const FakeMusic&) = delete;
    FakeMusic& operator=(const FakeMusic&) = delete;

    platform::HResult CreatePerformance(platform::MusicPerformance** out) override;
    platform::HResult CreateLoader(platform::MusicLoader** out) override;

    // A machine without the music system: nothing can be created.
    void SetAvailable(bool available) { log_->available = available; }
    // The named operation ("InitAudio", "LoadObjectFromFile", ...) returns E_FAIL.
    void Fail(const std::string& operation) { log_->failing.insert(operation); }
    // A file the loader finds, named exactly as the code asks for it.
    void AddFile(const std::string& name) { log_->files.insert(name); }

    const std::vector<std::string>& calls() const { return log_->calls; }
    const std::vector<FakeMusicPerformance*>& performances() const { return performances_; }
    const std::vector<FakeMusicLoader*>& loaders() const { return loaders_; }
    const std::vector<FakeMusicSegment*>& segments() const { return segments_; }
    // The segments that play now, over every performance.
    std::vector<FakeMusicSegment*> playing() const;

private:
    friend class FakeMusicLoader;
    friend class FakeMusicPerformance;

    std::shared_ptr<FakeMusicLog> log_;
    std::vector<FakeMusicPerformance*> performances_;
    std::vector<FakeMusicLoader*> loaders_;
    std::vector<FakeMusicSegment*> segments_;
    platform::MusicSystem* previous_;
};

}  // namespace fakes
