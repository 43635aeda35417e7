#include "play/flight.h"

#include "app/game_state.h"

// Placeholder until the flight is built: a flight that ends at once.
void runFlight()
{
    flightOver = true;
}
