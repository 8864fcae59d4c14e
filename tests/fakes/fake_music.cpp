/*
 * Stands in for music playback with flags and counters and makes no sound. FakeMusic creates
 * performances and loaders, a loader makes segments for the file names a test added, and a
 * performance marks them playing or stopped. They share one log, where Enter records an operation
 * and decides whether it fails before the object's own state changes. Loaded segments are listed
 * in FakeMusic and reached through owner_, which lets a performance stop them all.
 * GetDefaultAudioPath needs an earlier successful InitAudio; the other calls enforce no order.
 */
#include "fakes/fake_music.h"

#include "platform/wide_text.h"

namespace fakes {
namespace {

using platform::E_FAIL;
using platform::E_POINTER;
using platform::HResult;
using platform::S_FALSE;
using platform::S_OK;

// Records the call; E_FAIL when the test made the operation fail.
HResult Enter(FakeMusicLog& log, const char* operation) {
    // Logged before the failure check, so an operation that a test makes fail still appears in
    // calls.
    log.calls.emplace_back(operation);
    return log.failing.count(operation) != 0 ? E_FAIL : S_OK;
}

// Common body of every Release. It bypasses Enter, so releases are counted on the object but do
// not appear in the log. The count stays at 0 once reached, while releases goes on rising.
std::uint32_t Drop(FakeMusicObjectBase& object) {
    ++object.releases;
    if (object.refs > 0) --object.refs;
    return object.refs;
}

}  // namespace

std::uint32_t FakeMusicSegmentState::Release() { return Drop(*this); }

std::uint32_t FakeMusicPlayHandle::Release() { return Drop(*this); }

HResult FakeMusicPlayHandle::QuerySegmentState(platform::MusicSegmentState** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (const HResult hr = Enter(*log_, "QuerySegmentState"); platform::Failed(hr)) return hr;
    // Each successful query makes a new object with a count of 1, and state points only to the
    // latest one.
    state = KeepForever<FakeMusicSegmentState>();
    *out = state;
    return S_OK;
}

std::uint32_t FakeMusicAudioPath::Release() { return Drop(*this); }

std::uint32_t FakeMusicSegment::Release() { return Drop(*this); }

HResult FakeMusicSegment::SetParam(platform::MusicParam param, std::uint32_t groupBits, std::uint32_t trackIndex,
                                   platform::MusicTime /*time*/, void* /*data*/) {
    if (const HResult hr = Enter(*log_, "SetParam"); platform::Failed(hr)) return hr;
    // The flag is only ever set here, so a later call with another parameter does not clear it.
    // The group bits and track index are those of the last successful call, whatever its
    // parameter.
    if (param == platform::MusicParam::StandardMidiFile) standardMidiFile = true;
    paramGroupBits = groupBits;
    paramTrackIndex = trackIndex;
    return S_OK;
}

HResult FakeMusicSegment::Download(platform::MusicPerformance* performance) {
    if (const HResult hr = Enter(*log_, "Download"); platform::Failed(hr)) return hr;
    // Checked after Enter, so a call with a null performance is logged but not counted in
    // downloads.
    if (performance == nullptr) return E_POINTER;
    ++downloads;
    downloadedTo = performance;
    return S_OK;
}

HResult FakeMusicSegment::Unload(platform::MusicPerformance* performance) {
    if (const HResult hr = Enter(*log_, "Unload"); platform::Failed(hr)) return hr;
    if (performance == nullptr) return E_POINTER;
    ++unloads;
    return S_OK;
}

HResult FakeMusicSegment::SetLoopPoints(platform::MusicTime start, platform::MusicTime end) {
    if (const HResult hr = Enter(*log_, "SetLoopPoints"); platform::Failed(hr)) return hr;
    loopPointsSet = true;
    loopStart = start;
    loopEnd = end;
    return S_OK;
}

HResult FakeMusicSegment::SetRepeats(std::uint32_t count) {
    if (const HResult hr = Enter(*log_, "SetRepeats"); platform::Failed(hr)) return hr;
    repeatsSet = true;
    repeats = count;
    return S_OK;
}

std::uint32_t FakeMusicLoader::Release() { return Drop(*this); }

HResult FakeMusicLoader::SetSearchDirectory(platform::MusicObjectClass objectClass, const char16_t* folder,
                                            bool clear) {
    if (const HResult hr = Enter(*log_, "SetSearchDirectory"); platform::Failed(hr)) return hr;
    if (folder == nullptr) return E_POINTER;
    searchDirectorySet = true;
    searchDirectory = platform::WideToUtf8(folder);
    searchClass = objectClass;
    clearCache = clear;
    return S_OK;
}

// Makes a new segment on each success, even for a name loaded before, so two loads of one file
// give two entries in segments with separate play state.
HResult FakeMusicLoader::LoadObjectFromFile(platform::MusicObjectClass /*objectClass*/, const char16_t* fileName,
                                            platform::MusicSegment** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (const HResult hr = Enter(*log_, "LoadObjectFromFile"); platform::Failed(hr)) return hr;
    if (fileName == nullptr) return E_POINTER;
    const std::string name = platform::WideToUtf8(fileName);
    // Noted before the lookup, so missing files are listed as well. A load that fails through
    // Enter or has a null name is not.
    requested.push_back(name);
    if (log_->files.count(name) == 0) return E_FAIL;
    auto* segment = KeepForever<FakeMusicSegment>(log_, name);
    // Once the double has gone there is no list to join, but the caller still gets a working
    // segment.
    if (owner_ != nullptr) owner_->segments_.push_back(segment);
    *out = segment;
    return S_OK;
}

std::uint32_t FakeMusicPerformance::Release() { return Drop(*this); }

HResult FakeMusicPerformance::InitAudio(platform::WindowHandle target, std::uint32_t defaultPathType,
                                        std::uint32_t channelCount, std::uint32_t featureFlags) {
    if (const HResult hr = Enter(*log_, "InitAudio"); platform::Failed(hr)) return hr;
    audioInitialised = true;
    window = target;
    pathType = defaultPathType;
    channels = channelCount;
    features = featureFlags;
    return S_OK;
}

HResult FakeMusicPerformance::GetDefaultAudioPath(platform::MusicAudioPath** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (const HResult hr = Enter(*log_, "GetDefaultAudioPath"); platform::Failed(hr)) return hr;
    // The default path exists only after InitAudio has succeeded. Before that the call is logged
    // and fails with a null result.
    if (!audioInitialised) return E_FAIL;
    // One path object serves every request: the first returns it with a count of 1, the second
    // raises that to 2.
    if (audioPath == nullptr) {
        audioPath = KeepForever<FakeMusicAudioPath>();
    } else {
        audioPath->AddRef();
    }
    *out = audioPath;
    return S_OK;
}

HResult FakeMusicPerformance::PlaySegmentEx(platform::MusicSegment* source, std::uint32_t flags,
                                            platform::MusicTime startTime, platform::MusicPlayHandle** state) {
    if (state != nullptr) *state = nullptr;
    if (const HResult hr = Enter(*log_, "PlaySegmentEx"); platform::Failed(hr)) return hr;
    if (source == nullptr) return E_POINTER;
    // The cast is unchecked, so the segment must come from FakeMusicLoader. The same holds for
    // IsPlaying, StopEx and Stop.
    auto* segment = static_cast<FakeMusicSegment*>(source);
    ++segment->plays;
    segment->playFlags = flags;
    segment->playStartTime = startTime;
    // Nothing here ends a segment by itself as time passes: the flag stays set until StopEx, Stop
    // or CloseDown succeeds, or a test clears it.
    segment->playing = true;
    // The handle is optional. Without a place to put it, none is created and the segment still
    // counts as played.
    if (state != nullptr) *state = KeepForever<FakeMusicPlayHandle>(log_);
    return S_OK;
}

HResult FakeMusicPerformance::IsPlaying(platform::MusicSegment* segment, platform::MusicSegmentState* /*state*/) {
    if (const HResult hr = Enter(*log_, "IsPlaying"); platform::Failed(hr)) return hr;
    if (segment == nullptr) return E_POINTER;
    // S_FALSE is a success code, so callers must compare with S_OK; a test with Succeeded or
    // Failed cannot tell playing from stopped.
    return static_cast<FakeMusicSegment*>(segment)->playing ? S_OK : S_FALSE;
}

HResult FakeMusicPerformance::StopEx(platform::MusicSegment* segment, platform::MusicTime /*stopTime*/,
                                     std::uint32_t /*flags*/) {
    if (const HResult hr = Enter(*log_, "StopEx"); platform::Failed(hr)) return hr;
    // A null segment is an error here, whereas Stop takes null to mean every segment.
    if (segment == nullptr) return E_POINTER;
    static_cast<FakeMusicSegment*>(segment)->playing = false;
    return S_OK;
}

HResult FakeMusicPerformance::Stop(platform::MusicSegment* segment, platform::MusicSegmentState* /*state*/,
                                   platform::MusicTime /*stopTime*/, std::uint32_t /*flags*/) {
    if (const HResult hr = Enter(*log_, "Stop"); platform::Failed(hr)) return hr;
    if (segment != nullptr) {
        static_cast<FakeMusicSegment*>(segment)->playing = false;
    } else if (owner_ != nullptr) {
        ++stopAllCalls;
        // The list belongs to FakeMusic and not to this performance, so segments started through
        // another performance are stopped as well.
        for (FakeMusicSegment* s : owner_->segments_) s->playing = false;
    }
    return S_OK;
}

HResult FakeMusicPerformance::CloseDown() {
    if (const HResult hr = Enter(*log_, "CloseDown"); platform::Failed(hr)) return hr;
    closedDown = true;
    if (owner_ != nullptr) {
        for (FakeMusicSegment* s : owner_->segments_) s->playing = false;
    }
    return S_OK;
}

FakeMusic::FakeMusic() : log_(std::make_shared<FakeMusicLog>()), previous_(platform::GetMusicSystem()) {
    platform::SetMusicSystem(this);
}

FakeMusic::~FakeMusic() {
    // Performances and loaders outlive the double, so their back pointers are cleared to keep
    // later Stop, CloseDown or load calls from reaching the destroyed segment list. Their shared
    // log stays alive.
    for (FakeMusicPerformance* p : performances_) p->owner_ = nullptr;
    for (FakeMusicLoader* l : loaders_) l->owner_ = nullptr;
    platform::SetMusicSystem(previous_);
}

HResult FakeMusic::CreatePerformance(platform::MusicPerformance** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // Checked before Enter, so with the system unavailable the attempt is not logged and the code
    // differs from the E_FAIL of a failed operation.
    if (!log_->available) return platform::REGDB_E_CLASSNOTREG;
    if (const HResult hr = Enter(*log_, "CreatePerformance"); platform::Failed(hr)) return hr;
    auto* performance = KeepForever<FakeMusicPerformance>(this, log_);
    performances_.push_back(performance);
    *out = performance;
    return S_OK;
}

HResult FakeMusic::CreateLoader(platform::MusicLoader** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!log_->available) return platform::REGDB_E_CLASSNOTREG;
    if (const HResult hr = Enter(*log_, "CreateLoader"); platform::Failed(hr)) return hr;
    auto* loader = KeepForever<FakeMusicLoader>(this, log_);
    loaders_.push_back(loader);
    *out = loader;
    return S_OK;
}

// Builds a new list from the play flags on each call, in load order and not in the order the
// segments were started.
std::vector<FakeMusicSegment*> FakeMusic::playing() const {
    std::vector<FakeMusicSegment*> result;
    for (FakeMusicSegment* s : segments_) {
        if (s->playing) result.push_back(s);
    }
    return result;
}

}  // namespace fakes
