#include "cdx_audio.h"

CDXAudio::~CDXAudio() { Shutdown(); }

void CDXAudio::Shutdown() {}
