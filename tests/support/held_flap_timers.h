// Flap timers that fire when the test says so. While a HeldFlapTimers
// lives, every flap timer thread waits on a clock that only the test moves
// on, so that a test sees what the timers do at a given moment of their
// flap without sleeping and without depending on the machine's speed.
#pragma once

#include "platform/flap_timers.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HeldFlapTimers {
public:
    HeldFlapTimers()
    {
        State& held = state();
        {
            const std::lock_guard<std::mutex> lock(held.mutex);
            held.nowMillis = 0;
            held.released = false;
        }
        setFlapWait(wait);
    }

    // Lets every waiting timer fire and waits until their threads have
    // ended; from then on a timer sleeps in real time again.
    ~HeldFlapTimers()
    {
        setFlapWait(nullptr);
        State& held = state();
        std::unique_lock<std::mutex> lock(held.mutex);
        held.released = true;
        const std::vector<pid_t> threads = threadsDue(held, UINT64_MAX);
        held.changed.notify_all();
        held.changed.wait(lock, [&held] { return held.waiting.empty(); });
        lock.unlock();
        waitUntilEnded(threads);
    }

    HeldFlapTimers(const HeldFlapTimers&) = delete;
    HeldFlapTimers& operator=(const HeldFlapTimers&) = delete;

    // Waits until this many timers wait on the clock, each from the moment
    // its thread started. The limit only catches timers that never start.
    bool waitForTimers(int count)
    {
        State& held = state();
        std::unique_lock<std::mutex> lock(held.mutex);
        return held.changed.wait_for(
            lock, limit, [&held, count] { return static_cast<int>(held.waiting.size()) >= count; });
    }

    // Moves the clock on. Each timer whose flap has run out fires, clears
    // `rising` and ends; this returns once all of them have. The number of
    // timers that fired.
    int advance(Uint32 millis)
    {
        State& held = state();
        std::unique_lock<std::mutex> lock(held.mutex);
        held.nowMillis += millis;
        const std::vector<pid_t> threads = threadsDue(held, held.nowMillis);
        held.changed.notify_all();
        const bool left = held.changed.wait_for(lock, limit, [&held] {
            return held.waiting.empty() || held.waiting.begin()->first > held.nowMillis;
        });
        lock.unlock();
        EXPECT_TRUE(left) << "a timer that was due did not fire";
        waitUntilEnded(threads);
        return static_cast<int>(threads.size());
    }

private:
    // Only a timer that never comes meets it.
    static constexpr std::chrono::seconds limit{30};

    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::uint64_t nowMillis = 0;
        std::multimap<std::uint64_t, pid_t> waiting;  // deadline and thread of each timer
        bool released = false;
    };

    // Never destroyed: a timer thread may still wait on it as the program
    // ends.
    static State& state()
    {
        static State* held = new State;
        return *held;
    }

    static void wait(Uint32 millis)
    {
        State& held = state();
        std::unique_lock<std::mutex> lock(held.mutex);
        const std::uint64_t until = held.nowMillis + millis;
        const auto mine = held.waiting.emplace(until, gettid());
        held.changed.notify_all();
        held.changed.wait(lock,
                          [&held, until] { return held.released || held.nowMillis >= until; });
        held.waiting.erase(mine);
        held.changed.notify_all();
    }

    static std::vector<pid_t> threadsDue(const State& held, std::uint64_t by)
    {
        std::vector<pid_t> threads;
        for (auto timer = held.waiting.begin(); timer != held.waiting.end() && timer->first <= by;
             ++timer) {
            threads.push_back(timer->second);
        }
        return threads;
    }

    // A timer's thread clears `rising` after its wait and then ends; the
    // system lists a thread until it has ended.
    static void waitUntilEnded(const std::vector<pid_t>& threads)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (const pid_t thread : threads) {
            const std::string task = "/proc/self/task/" + std::to_string(thread);
            struct stat info {};
            while (stat(task.c_str(), &info) == 0 && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_NE(stat(task.c_str(), &info), 0) << "a timer that fired did not end";
        }
    }
};
