// The screen of a flight from outside the player's own (a replay file or a
// link): the flight is first shown being watched, as R shows the last one,
// then the screen tells its score, its course and the character it flew,
// and offers to race it or to go back. A flight that cannot be flown says
// why in a sentence, and offers only the way back.
#pragma once

// Shows while `offeredFlight` holds a flight, and takes it. Race sets
// `sharedFlight` and flies (the main menu and the options screen are passed
// by); Back, Escape and B lead to the main menu; a window close ends the
// game, as on the main menu. A flight dropped on the window meanwhile ends
// the screen, to be offered next.
void runSharedFlightScreen();
