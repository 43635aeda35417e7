// A display in simulated time, for flights driven by a test: after each
// frame that a flight presents, the flight's clock moves on by one refresh
// interval, so that a flight runs at any refresh rate in microseconds of
// real time, and input can be fed after any frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class SimulatedDisplay {
public:
    // Calls afterFrame(frame) after each frame, frames counted from 1, then
    // moves the clock on to that frame's time at `refreshRate` Hz.
    explicit SimulatedDisplay(double refreshRate, std::function<void(int)> afterFrame = {});
    ~SimulatedDisplay();
    SimulatedDisplay(const SimulatedDisplay&) = delete;
    SimulatedDisplay& operator=(const SimulatedDisplay&) = delete;

    // Makes the clock jump on, as a stall of the machine does; every later
    // frame comes that much later.
    void stall(std::uint64_t micros) { stalledMicros += micros; }

    int frames = 0;
    // When the last frame was presented, from the first one.
    double lastFrameSeconds() const { return (frames - 1) / rate; }

private:
    double rate;
    std::uint64_t stalledMicros = 0;
    std::function<void(int)> afterFrame;
};

// A flight on a 60 Hz simulated display that pushes the input given for a
// frame right after that frame, and keeps the ledge's x after every frame.
class ScriptedFlight : public SimulatedDisplay {
public:
    explicit ScriptedFlight(std::map<int, std::function<void()>> inputAfterFrames);

    // How many steps the world took from frame to frame: the ledge scrolls
    // 8 px a step until the player has left it behind.
    int stepsBetween(int firstFrame, int lastFrame) const;

    std::vector<int> ledgeXs;  // after each frame

private:
    std::map<int, std::function<void()>> input;
};
