/*
 * Passes the engine's end-of-frame call on to ThreadDispatcher, which does the draining.
 */
#include "game/consent_analytics/ThreadDispatcherDrain.h"

#include "game/consent_analytics/ThreadDispatcher.h"

void ThreadDispatcherDrain::EndOfFrame() { ThreadDispatcher::DrainAtEndOfFrame(); }
