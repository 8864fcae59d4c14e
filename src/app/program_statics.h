// Brings everything the program holds back to its start-up values, so that
// each test starts from a fresh program: every library's statics, the users
// before what they use (the shell lets go of its lock and the renderer of its
// device before the game and the layer start over).
#pragma once

void ResetProgramStatics();
