// Token buckets, one per key (a token's hash, or a client's address), kept
// in memory only: an address is never written anywhere. A bucket holds up
// to `capacity` takes and fills again at capacity per period.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

// Past this many keys, buckets that have filled up again are dropped (a
// full bucket is the same as none).
inline constexpr std::size_t maxBucketKeys = 100'000;

class TokenBuckets {
public:
    TokenBuckets(double capacity, std::int64_t periodMillis);
    // Takes one from the key's bucket; false when it is empty.
    bool take(const std::string& key, std::int64_t nowMillis);

private:
    struct Bucket {
        double level;
        std::int64_t atMillis;
    };
    double levelAt(const Bucket& bucket, std::int64_t nowMillis) const;
    void dropFullBuckets(std::int64_t nowMillis);

    double capacity;
    std::int64_t periodMillis;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};
