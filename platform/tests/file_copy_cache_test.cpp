/*
 * Tests when a cached copy of a file is still good, and the bounded cache that holds such copies
 * by path. CopyStillHolds takes the stamp from copy time, when the copy was read, and the stamp
 * now. It needs every field to match and the read to come after the file settled. The settling
 * wait is kFineSettlingNs for times with sub-second parts and kWholeSecondSettlingNs for
 * whole-second times. FileCopyCache::Keep stores a shared copy with its stamp, and Find returns it
 * only for the same path and stamp.
 */
#include "platform/file_copy_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace dunel {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;

TEST(FileCopyCache, ACopyHoldsOnlyForTheSameSettledFile) {
    // Modified at 50 s + 7 ns and changed at 60 s + 9 ns. The nonzero nanoseconds put it under the
    // fine settling time.
    const FileStamp copied{1, 2, 100, 50 * kSecond + 7, 60 * kSecond + 9};
    // changed copies the stamp and applies one edit, so each row below differs from the copy in
    // one field.
    const auto changed = [&](auto edit) {
        FileStamp stamp = copied;
        edit(stamp);
        return stamp;
    };
    const struct {
        const char* what;
        FileStamp now;
        std::int64_t readAt;
        bool holds;
    } cases[] = {
        {"unchanged, read long after its last change", copied, 100 * kSecond, true},
        {"replaced by a rename", changed([](FileStamp& s) { s.inode = 3; }), 100 * kSecond, false},
        {"on another device", changed([](FileStamp& s) { s.device = 9; }), 100 * kSecond, false},
        {"longer", changed([](FileStamp& s) { s.size = 101; }), 100 * kSecond, false},
        {"written in place", changed([](FileStamp& s) { s.modifiedNs += 1; }), 100 * kSecond, false},
        {"times set back", changed([](FileStamp& s) { s.changedNs += kSecond; }), 100 * kSecond, false},
        // Changed within the same clock tick as the read: a second write could keep every field.
        {"read just after its last change", copied, 60 * kSecond + 1000, false},
        {"read within the settling time", copied, 60 * kSecond + 9 + kFineSettlingNs, false},
        {"read just after the settling time", copied, 60 * kSecond + 10 + kFineSettlingNs, true},
    };
    // The last three rows show the rule. A read at 60 s + 9 ns + kFineSettlingNs is still too
    // soon, and one nanosecond later it holds. The read must come strictly after the latest time
    // plus the settling wait.
    for (const auto& c : cases) EXPECT_EQ(CopyStillHolds(copied, c.readAt, c.now), c.holds) << c.what;

    // Times of whole seconds: a write in the same second could keep them, so the wait is longer.
    const FileStamp coarse{1, 2, 100, 50 * kSecond, 60 * kSecond};
    // Two seconds after a whole-second change is still too soon; the longer kWholeSecondSettlingNs
    // applies.
    EXPECT_FALSE(CopyStillHolds(coarse, 60 * kSecond + 2 * kSecond, coarse));
    EXPECT_TRUE(CopyStillHolds(coarse, 60 * kSecond + kWholeSecondSettlingNs + 1, coarse));

    // A modification time set in the future keeps the file unsettled until then.
    const FileStamp ahead = changed([](FileStamp& s) { s.modifiedNs = 200 * kSecond; });
    // The settling wait counts from the latest time in the stamp, here the modification at 200 s,
    // so a read at 100 s fails.
    EXPECT_FALSE(CopyStillHolds(ahead, 100 * kSecond, ahead));
}

TEST(FileCopyCache, FindsTheCopyOfItsPathAndDropsTheOldestWhenFull) {
    // Capacity is two entries, with std::string as the stored type.
    FileCopyCache<std::string, 2> cache;
    const FileStamp stamp{1, 2, 3, kSecond + 1, kSecond + 1};
    const std::int64_t later = 10 * kSecond;
    cache.Keep("/a", stamp, later, std::make_shared<const std::string>("a"));
    cache.Keep("/b", stamp, later, std::make_shared<const std::string>("b"));
    ASSERT_NE(cache.Find("/a", stamp), nullptr);
    EXPECT_EQ(*cache.Find("/a", stamp), "a");
    EXPECT_EQ(cache.Find("/c", stamp), nullptr);

    cache.Keep("/a", stamp, later, std::make_shared<const std::string>("a again"));  // replaces, keeps /b
    EXPECT_EQ(*cache.Find("/a", stamp), "a again");
    EXPECT_EQ(*cache.Find("/b", stamp), "b");
    cache.Keep("/c", stamp, later, std::make_shared<const std::string>("c"));
    // /b is dropped although /a was kept first. Replacing /a made it the newest, so /b had become
    // the oldest.
    EXPECT_EQ(cache.Find("/b", stamp), nullptr);
    EXPECT_EQ(*cache.Find("/c", stamp), "c");
}

}  // namespace
}  // namespace dunel
