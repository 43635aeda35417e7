/*
 * Turns one piece of text, a link or a file path, into a replay or a refusal in English, and flies
 * the replay again before it may be offered. Both kinds of source end in the same ReplayFile, so
 * the steps after reading differ only in the subject of the sentence. A dropped file goes through
 * the same steps and then on to the scene cycle.
 */
#include "shell/shared_flights.h"

#include "core/catalogue.h"
#include "core/flight_link.h"
#include "core/flight_tape.h"
#include "shell/ways_out.h"

#include <cstdlib>
#include <utility>

namespace {

std::string fromCallersFolder(const std::string& path)
{
    // An unset or empty variable leaves the path as it is; with /games in it, "a.replay" becomes
    // "/games/a.replay".
    const char* callerDir = std::getenv("PIVRA_LUSKO_CALLER_DIR");
    if (path.empty() || path.front() == '/' || callerDir == nullptr || *callerDir == '\0') {
        return path;
    }
    return std::string(callerDir) + "/" + path;
}

ReplayFile readLink(const std::string& link)
{
    ParsedReplay parsed = parseFlightLink(link);
    ReplayFile result;
    result.replay = std::move(parsed.replay);
    // Only the replay was moved out of `parsed`, so its problem can still be read here.
    if (!result.replay) {
        result.problem = replayProblemText(parsed.problem);
    }
    return result;
}

// Every sentence a refusal can say, for the catalogues: the sentence is put
// together in English and translated whole where it is shown. A file that
// cannot be read tells the system's reason too, and shows in English.
[[maybe_unused]] const char* const refusalSentences[] = {
    noTr("This file is not a replay."),
    noTr("This file is cut short."),
    noTr("This file was recorded by a newer version of the game."),
    noTr("This file holds a flight this game cannot have flown."),
    noTr("This file is too large."),
    noTr("This file does not exist."),
    noTr("This file is a directory."),
    noTr("This file is no regular file."),
    noTr("This link is not a replay."),
    noTr("This link is cut short."),
    noTr("This link was recorded by a newer version of the game."),
    noTr("This link holds a flight this game cannot have flown."),
    noTr("This link is too large."),
    noTr("This flight does not end as it was recorded."),
};

}  // namespace

ReplayFile readFlight(const std::string& fileOrLink)
{
    if (isFlightLink(fileOrLink)) {
        return readLink(fileOrLink);
    }
    return readReplayFile(fromCallersFolder(fileOrLink));
}

std::string flightName(const std::string& fileOrLink)
{
    return isFlightLink(fileOrLink) ? "the link" : fileOrLink;
}

OfferedFlight openFlight(const std::string& fileOrLink)
{
    ReplayFile file = readFlight(fileOrLink);
    // The problem is a predicate without a full stop: "This file " and "is too large" make "This
    // file is too large.", which must match its entry in refusalSentences exactly to be
    // translated.
    const std::string subject = isFlightLink(fileOrLink) ? "This link " : "This file ";
    if (!file.replay) {
        return {std::nullopt, subject + file.problem + "."};
    }
    if (!checkReplay(*file.replay).inStep) {
        return {std::nullopt, "This flight does not end as it was recorded."};
    }
    return {std::move(file.replay), ""};
}

void offerDroppedFlight(const char* path)
{
    // A refused flight is handed on as well, its sentence in place of the replay, so the current
    // screen closes either way.
    toSharedFlight(openFlight(path));
}
