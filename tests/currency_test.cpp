/*
 * Checks how coins and crystals are gained and spent, and that the storage key names stay as saved
 * games have them. The currency tests run on a RecordingStore, which passes reads and writes to an
 * in-memory store and notes the key of each write, so a test can check the final numbers as well
 * as which keys were touched and in what order. Where the writes matter, a test fills the store,
 * clears the list and only then makes the call under test.
 */
#include "progress/currency.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "core/log.h"
#include "progress/keys.h"
#include "store/progress_store.h"

namespace meme::progress {
namespace {

// Remembers the order of writes, which the rules care about, on top of an ordinary store.
class RecordingStore final : public ProgressStore {
 public:
  RecordingStore() : inner_(ProgressStore::InMemory(log_)) {}

  // Keys in call order, without values: a set and a delete of one key look the same here, and
  // DeleteAll leaves "*".
  std::vector<std::string> writes;

  bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
  int32_t GetInt(std::string_view key) const override { return inner_->GetInt(key); }
  void SetInt(std::string_view key, int32_t value) override {
    writes.emplace_back(key);
    inner_->SetInt(key, value);
  }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return inner_->GetString(key, fallback);
  }
  std::optional<std::string> FindString(std::string_view key) const override {
    return inner_->FindString(key);
  }
  void SetString(std::string_view key, std::string_view text) override {
    writes.emplace_back(key);
    inner_->SetString(key, text);
  }
  std::optional<Value> Find(std::string_view key) const override { return inner_->Find(key); }
  void DeleteKey(std::string_view key) override {
    writes.emplace_back(key);
    inner_->DeleteKey(key);
  }
  void DeleteAll() override {
    writes.emplace_back("*");
    inner_->DeleteAll();
  }
  // Grouping calls are neither recorded nor passed on, so these tests cannot tell whether a change
  // was wrapped in an action.
  void BeginAction() override {}
  void EndAction() override {}
  void Checkpoint() override {}

 private:
  // Must stay above inner_: members are built in declaration order, and the constructor hands log_
  // to the inner store.
  Log log_{false};
  std::unique_ptr<ProgressStore> inner_;
};

TEST(SaturatingAddTest, ClampsInsteadOfWrapping) {
  struct Case {
    int32_t a, b, sum;
  };
  const Case cases[] = {
      {2, 3, 5},
      {-5, 3, -2},
      {INT32_MAX, 1, INT32_MAX},
      {INT32_MAX - 1, 1, INT32_MAX},
      {INT32_MAX, INT32_MAX, INT32_MAX},
      {INT32_MIN, -1, INT32_MIN},
      {INT32_MIN, INT32_MIN, INT32_MIN},
      {INT32_MAX, INT32_MIN, -1},
      {INT32_MIN + 1, -1, INT32_MIN},
  };
  // Each pair is added both ways round. INT32_MAX + INT32_MIN is -1 with no clamping, so a sum
  // that fits must come out exact even from the extremes.
  for (const auto& c : cases) {
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(SaturatingAdd(c.b, c.a), c.sum) << c.b << " + " << c.a;
  }
}

struct GainCase {
  const char* name;
  std::function<void(ProgressStore&, int32_t)> gain;
  std::string_view balance;
  std::string_view earned;
  // The other currency's balance, which a gain must leave alone.
  std::string_view untouched;
};

const GainCase kGains[] = {
    {"crystals", GainCrystals, kKristal, kKristalsEarned, kCoins},
    {"coins", GainCoins, kCoins, kCoinsEarned, kKristal},
};

TEST(CurrencyTest, GainMovesBalanceThenLifetimeCounter) {
  for (const auto& c : kGains) {
    SCOPED_TRACE(c.name);
    RecordingStore store;
    store.SetInt(c.balance, 40);  // spent some already: the counter is ahead of the balance
    store.SetInt(c.earned, 100);
    store.SetInt(c.untouched, 7);
    // Drops the three writes that filled the store, so the list compared below holds only those of
    // the gain.
    store.writes.clear();
    c.gain(store, 25);
    EXPECT_EQ(store.GetInt(c.balance), 65);
    EXPECT_EQ(store.GetInt(c.earned), 125);
    EXPECT_EQ(store.GetInt(c.untouched), 7);
    EXPECT_EQ(store.writes, (std::vector<std::string>{std::string(c.balance), std::string(c.earned)}));
  }
}

TEST(CurrencyTest, GainStopsAtTheLargestBalance) {
  for (const auto& c : kGains) {
    SCOPED_TRACE(c.name);
    RecordingStore store;
    // The balance has room for 10 more and the gain is 1000, while the counter is already full:
    // both must stop at the limit, each on its own.
    store.SetInt(c.balance, INT32_MAX - 10);
    store.SetInt(c.earned, INT32_MAX);
    c.gain(store, 1000);
    EXPECT_EQ(store.GetInt(c.balance), INT32_MAX);
    EXPECT_EQ(store.GetInt(c.earned), INT32_MAX);
  }
}

TEST(CurrencyTest, TrySpendNeedsTheWholePrice) {
  struct Case {
    const char* name;
    std::optional<int32_t> balance;  // nothing: the player never had any
    int32_t price;
    bool bought;
    int32_t after;
  };
  const Case cases[] = {
      {"exact price", 120, 120, true, 0},
      {"one short", 119, 120, false, 119},
      {"plenty", 1000, 1, true, 999},
      {"largest balance", INT32_MAX, INT32_MAX, true, 0},
      {"never had any", std::nullopt, 1, false, 0},
      {"negative price", 50, -10, false, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStore store;
    // With no balance the key stays unset, so this case covers a missing key and not a stored 0.
    if (c.balance) store.SetInt(kCoins, *c.balance);
    store.SetInt(kCoinsEarned, 5000);
    store.writes.clear();
    EXPECT_EQ(TrySpend(store, kCoins, c.price), c.bought);
    EXPECT_EQ(store.GetInt(kCoins), c.after);
    EXPECT_EQ(store.GetInt(kCoinsEarned), 5000);
    // A refused purchase must write nothing at all, not even the old balance again. For the price
    // of -10, plain subtraction would turn 50 into 60.
    EXPECT_EQ(store.writes, c.bought ? std::vector<std::string>{"coins"} : std::vector<std::string>{});
  }
}

TEST(CurrencyTest, TrySpendWorksOnAnyBalance) {
  RecordingStore store;
  GainCrystals(store, 30);
  EXPECT_TRUE(TrySpend(store, kKristal, 30));
  EXPECT_EQ(store.GetInt(kKristal), 0);
  EXPECT_EQ(store.GetInt(kKristalsEarned), 30);
}

// Existing saves use these exact names.
TEST(KeysTest, IndexedKeysMatchTheSavedNames) {
  // A first argument of 1 adds no digit to the award's name, while 2 and 3 stand before the index:
  // (1, 4) gives "Award4" and (2, 4) gives "Award24".
  const std::pair<std::string, std::string> cases[] = {
      {HeroKey(0), "Hero0"},       {HeroKey(12), "Hero12"},      {PromoCodeKey(3), "promocode3"},
      {AwardKey(1, 4), "Award4"},  {AwardKey(1, 15), "Award15"}, {AwardKey(2, 4), "Award24"},
      {AwardKey(3, 0), "Award30"}, {AwardKey(3, 9), "Award39"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
  EXPECT_EQ(kKristal, "kristal");
  EXPECT_EQ(kKristalsEarned, "KristalsEarned");
  EXPECT_EQ(kLastClaimedTimeAdsStub, "lastClaimedTimeAdsStub");
}

}  // namespace
}  // namespace meme::progress
