// How every headless benchmark starts the game: SDL's dummy video driver
// and its software renderer, set before anything opens (programs that a
// benchmark starts inherit them), then the window and the game's files as
// the game opens them.
#pragma once

// False, after saying so and shutting down again, where the game cannot
// start: the benchmarks run from the build directory, beside images/.
bool startHeadless();
