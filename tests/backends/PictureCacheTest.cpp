// The least-recently-used cache that holds the software renderer's pictures.
#include <gtest/gtest.h>

#include <string>

#include "backends/sdl/LruCache.h"

using Engine::Sdl::LruCache;

TEST(PictureCacheTest, EvictsTheLeastRecentlyUsedOnceOverItsCost) {
  LruCache<std::string, int> cache(10, 30);
  cache.Insert("a", 1, 10);
  cache.Insert("b", 2, 10);
  cache.Insert("c", 3, 10);
  ASSERT_NE(cache.Find("a"), nullptr);  // now the most recent
  cache.Insert("d", 4, 10);
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(cache.cost(), 30u);
  // One entry over the whole bound is still kept, alone.
  cache.Insert("huge", 5, 100);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(*cache.Find("huge"), 5);
}

TEST(PictureCacheTest, LargePicturesPushOutOnlyLargeOnesWithinTheirShare) {
  // Entries of 40 or more are large and share 80 of the 100 between them.
  LruCache<std::string, int> cache(10, 100, 40, 80);
  cache.Insert("icon", 1, 5);
  cache.Insert("button", 2, 10);
  cache.Insert("panel at one size", 3, 40);
  cache.Insert("shadow at one size", 4, 40);
  // A third large one: the least recent large one goes, the older small ones stay.
  cache.Insert("panel at another size", 5, 40);
  EXPECT_EQ(cache.Find("panel at one size"), nullptr);
  EXPECT_NE(cache.Find("shadow at one size"), nullptr);
  EXPECT_NE(cache.Find("icon"), nullptr);
  EXPECT_NE(cache.Find("button"), nullptr);
  EXPECT_EQ(cache.cost(), 95u);
  // A small one past the whole bound still pushes out the least recent of any size.
  cache.Insert("text", 6, 10);
  EXPECT_EQ(cache.Find("panel at another size"), nullptr);
  EXPECT_EQ(cache.cost(), 65u);
  // Erasing and clearing keep the large entries' share right: with the
  // shadow erased, two large ones fit their share again.
  cache.Erase("shadow at one size");
  cache.Insert("panel again", 7, 40);
  cache.Insert("shadow again", 8, 40);
  EXPECT_NE(cache.Find("panel again"), nullptr);
  EXPECT_NE(cache.Find("shadow again"), nullptr);
  cache.Clear();
  cache.Insert("first after clearing", 9, 40);
  cache.Insert("second after clearing", 10, 40);
  EXPECT_EQ(cache.size(), 2u);
}

TEST(PictureCacheTest, RoomIsMadeBeforeALargePictureAndAHitKeepsAnEntry) {
  // Entries of 40 or more are large and share 80 of the 100 between them.
  LruCache<std::string, int> cache(10, 100, 40, 80);
  cache.Insert("icon", 1, 10);
  cache.Insert("panel", 2, 40);
  cache.Insert("shadow", 3, 40);
  ASSERT_NE(cache.Find("panel"), nullptr);  // drawn again: now the most recent
  // Room for a third large one: the least recent large one goes, by bytes,
  // before the new one is made; the small one stays.
  cache.MakeRoom(40);
  EXPECT_FALSE(cache.Contains("shadow"));
  EXPECT_TRUE(cache.Contains("panel"));
  EXPECT_TRUE(cache.Contains("icon"));
  EXPECT_EQ(cache.cost(), 50u);
  cache.Insert("glow", 4, 40);
  EXPECT_EQ(cache.cost(), 90u);
  // Room for one over the whole bound empties the cache.
  cache.MakeRoom(150);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.cost(), 0u);
  // Room by the number of entries too.
  LruCache<std::string, int> two(2, 100);
  two.Insert("a", 1, 1);
  two.Insert("b", 2, 1);
  two.MakeRoom(1);
  EXPECT_EQ(two.size(), 1u);
  EXPECT_TRUE(two.Contains("b"));
}

TEST(PictureCacheTest, EntriesNotUsedSinceATimeAreLetGo) {
  LruCache<std::string, int> cache(10, 100);
  cache.SetClock(1);
  cache.Insert("cover", 1, 30);
  cache.Insert("bucket", 2, 30);
  cache.SetClock(5);
  cache.Insert("button", 3, 10);
  cache.SetClock(9);
  ASSERT_NE(cache.Find("cover"), nullptr);  // drawn at 9
  cache.EvictUnusedSince(5);
  EXPECT_TRUE(cache.Contains("cover"));
  EXPECT_FALSE(cache.Contains("bucket"));
  EXPECT_TRUE(cache.Contains("button"));
  EXPECT_EQ(cache.cost(), 40u);
  cache.EvictUnusedSince(10);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.cost(), 0u);
}
