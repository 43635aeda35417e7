/*
 * Limits how often a key may act, working out a bucket's refill from the time passed whenever the
 * bucket is looked at, so no timer is needed.
 */
#include "board/rate_limits.h"

#include <algorithm>

TokenBuckets::TokenBuckets(double bucketCapacity, std::int64_t refillMillis)
    : capacity(bucketCapacity), periodMillis(refillMillis)
{
}

// With capacity 10 and a period of 60000 ms, 6000 ms add 1. A clock that steps back adds nothing.
// The period must be above zero, as it divides.
double TokenBuckets::levelAt(const Bucket& bucket, std::int64_t nowMillis) const
{
    const auto elapsed =
        static_cast<double>(std::max<std::int64_t>(0, nowMillis - bucket.atMillis));
    return std::min(capacity,
                    bucket.level + elapsed * capacity / static_cast<double>(periodMillis));
}

void TokenBuckets::dropFullBuckets(std::int64_t nowMillis)
{
    for (auto it = buckets.begin(); it != buckets.end();) {
        it = levelAt(it->second, nowMillis) >= capacity ? buckets.erase(it) : std::next(it);
    }
    if (buckets.size() >= maxBucketKeys) {
        buckets.clear();  // a flood of keys: forgetting them is safer than growing
    }
}

bool TokenBuckets::take(const std::string& key, std::int64_t nowMillis)
{
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = buckets.find(key);
    if (found == buckets.end()) {
        if (buckets.size() >= maxBucketKeys) {
            dropFullBuckets(nowMillis);
        }
        found = buckets.emplace(key, Bucket{capacity, nowMillis}).first;
    }
    Bucket& bucket = found->second;
    bucket.level = levelAt(bucket, nowMillis);
    bucket.atMillis = nowMillis;
    // A refusal keeps the fraction: 0.4 stays and goes on filling towards 1.
    if (bucket.level < 1.0) {
        return false;
    }
    bucket.level -= 1.0;
    return true;
}
