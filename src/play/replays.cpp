/*
 * Runs a replay through the common frame loop on a local world, then reads the result from that
 * world.
 */
#include "play/replays.h"

#include "play/flight.h"

WatchResult watchReplay(const Replay& replay)
{
    FlightWorld own;
    Flight flight = startReplayFlight(replay, own);
    runFlightFrames(flight);
    return {playbackResult(replay, own), flight.stopped};
}
