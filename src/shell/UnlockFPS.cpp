/*
 * Passes a single frame pacing request to the engine on creation.
 */
#include "shell/UnlockFPS.h"

#include "host/engine/Engine.h"

void UnlockFPS::onCreate() { engine().setFramePacing(0, kTargetFrameRate); }
