// The music performance service: a performance with its audio path, a loader,
// segments loaded from standard MIDI files, and their segment states.
#pragma once

namespace platform {

class MusicPerformance;
class MusicAudioPath;
class MusicLoader;
class MusicSegment;
class MusicSegmentState;

}  // namespace platform
