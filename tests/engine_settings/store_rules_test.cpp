// The value rules every store follows, checked on an in-memory store and on a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/settings/settings_store.h"
#include "settings_test_support.h"

namespace {

using engine::SettingsStore;

// Chooses which kind of store a run of StoreRulesTest uses, so one set of expectations covers
// both.
enum class Backing { InMemory, OnFile };

// Each TEST_P below runs once per Backing. GoogleTest builds a new fixture for each run, so no
// keys carry over from one test to the next.
class StoreRulesTest : public testing::TestWithParam<Backing> {
  protected:
    // For OnFile the path is the same on each call, so a second call within a test finds what the
    // first store wrote. For InMemory a second call gives a separate store without the earlier
    // keys.
    std::unique_ptr<SettingsStore> openStore() {
        return GetParam() == Backing::InMemory ? SettingsStore::inMemory()
                                               : SettingsStore::open(folder_ / "progress.db");
    }
    // The file store is closed and opened again so what is checked is what was stored.
    std::unique_ptr<SettingsStore> reopened(std::unique_ptr<SettingsStore> store) {
        // An in-memory store has no file to come back from, so the same object is handed back and
        // the checks read it directly.
        if (GetParam() == Backing::InMemory) return store;
        // The old store must be gone before the file is opened again. Otherwise two stores would
        // hold the file at once, and the checks could pass on values that were never written out.
        store.reset();
        return openStore();
    }

    // Outlives the stores, which are locals of the test bodies and are destroyed before the
    // fixture's members.
    settings_test::ScratchFolder folder_;
};

TEST_P(StoreRulesTest, AnAbsentKeyReadsZeroAndIsNotPresent) {
    auto store = openStore();
    // Zero is also a legal stored value, so getInt alone cannot tell absent from zero; hasKey can.
    EXPECT_EQ(store->getInt("never-set"), 0);
    EXPECT_FALSE(store->hasKey("never-set"));
    EXPECT_EQ(store->getString("never-set"), std::nullopt);
    EXPECT_TRUE(store->keys().empty());
}

TEST_P(StoreRulesTest, EveryThirtyTwoBitValueRoundTripsIncludingTheExtremes) {
    // The two limits would expose a store that narrows a value or loses its sign.
    const std::int32_t values[] = {0,
                                   1,
                                   -1,
                                   42,
                                   -123456789,
                                   1 << 30,
                                   std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max()};
    auto store = openStore();
    for (std::size_t i = 0; i < std::size(values); ++i)
        store->setInt("value/" + std::to_string(i), values[i]);
    store = reopened(std::move(store));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::string key = "value/" + std::to_string(i);
        EXPECT_EQ(store->getInt(key), values[i]) << key;
        // Needed for the first entry: its value is 0, which a lost key would read as too.
        EXPECT_TRUE(store->hasKey(key)) << key;
    }
}

TEST_P(StoreRulesTest, AKeyHoldingTextReadsZeroAsAnIntegerAndIntegersAreNotText) {
    auto store = openStore();
    store->setString("name", "Pip");
    store->setString("digits", "123");
    store->setString("empty", "");
    store->setInt("coins", 7);
    store = reopened(std::move(store));
    EXPECT_EQ(store->getInt("name"), 0);
    // Text made of digits is not converted: "123" reads 0 as an integer, not 123.
    EXPECT_EQ(store->getInt("digits"), 0);
    // An empty string is still a stored value, distinct from an absent key, which gives nullopt.
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getString("name"), "Pip");
    EXPECT_EQ(store->getString("digits"), "123");
    EXPECT_EQ(store->getString("empty"), "");
    EXPECT_EQ(store->getString("coins"), std::nullopt);
}

TEST_P(StoreRulesTest, WritingAKeyAgainReplacesItsValueAndItsKind) {
    auto store = openStore();
    store->setInt("slot", 5);
    // The key now holds text, so the 5 must not show through: getInt falls back to 0.
    store->setString("slot", "now text");
    store = reopened(std::move(store));
    EXPECT_EQ(store->getInt("slot"), 0);
    EXPECT_EQ(store->getString("slot"), "now text");
    store->setInt("slot", -9);
    store = reopened(std::move(store));
    EXPECT_EQ(store->getInt("slot"), -9);
    EXPECT_EQ(store->getString("slot"), std::nullopt);
    // Changing kind twice must leave one entry for "slot", not one for the integer and another for
    // the text.
    EXPECT_EQ(store->keys().size(), 1u);
}

TEST_P(StoreRulesTest, DeletingAKeyMakesItAbsentAndDeletingAnAbsentKeyIsHarmless) {
    auto store = openStore();
    store->setInt("coins", 10);
    store->setString("name", "Pip");
    store->deleteKey("coins");
    store->deleteKey("name");
    // Must neither fail nor create the key; the empty keys() list below covers the second part.
    store->deleteKey("never-set");
    store = reopened(std::move(store));
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_FALSE(store->hasKey("name"));
    EXPECT_EQ(store->getInt("coins"), 0);
    EXPECT_TRUE(store->keys().empty());
}

TEST_P(StoreRulesTest, KeysAreCaseSensitiveAndListedInSortedOrder) {
    auto store = openStore();
    store->setInt("level", 1);
    store->setInt("Level", 2);
    store->setInt("LEVEL", 3);
    store->setString("area/meadow", "open");
    // The empty string is accepted as a key like any other.
    store->setInt("", 4);
    store = reopened(std::move(store));
    EXPECT_EQ(store->getInt("level"), 1);
    EXPECT_EQ(store->getInt("Level"), 2);
    EXPECT_EQ(store->getInt("LEVEL"), 3);
    EXPECT_EQ(store->getInt(""), 4);
    // The order is by character code, not alphabetical: capitals come before small letters, so
    // "LEVEL" and "Level" precede "area/meadow", and the empty key comes first.
    EXPECT_EQ(store->keys(),
              (std::vector<std::string>{"", "LEVEL", "Level", "area/meadow", "level"}));
}

INSTANTIATE_TEST_SUITE_P(Backings, StoreRulesTest,
                         testing::Values(Backing::InMemory, Backing::OnFile),
                         [](const auto& entry) {
                             // Becomes the last part of the test's name, so a failure shows which
                             // backing broke the rule.
                             return entry.param == Backing::InMemory ? "InMemory" : "OnFile";
                         });

// The test makes neither "nested" nor "deeper" itself; opening a store at that path still has to
// work.
TEST(OpenStatusTest, SaysWhetherTheStoreIsNewOrReopened) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "nested" / "deeper" / "progress.db";
    {
        // The inner scope closes this store before the same file is opened a second time.
        auto store = SettingsStore::open(file);
        EXPECT_TRUE(store->status().freshStart);
        EXPECT_FALSE(store->status().movedAside);
        EXPECT_NE(store->status().message.find(file.string()), std::string::npos);
        EXPECT_EQ(store->path(), file);
        store->setInt("coins", 1);
    }
    auto store = SettingsStore::open(file);
    EXPECT_FALSE(store->status().freshStart);
    EXPECT_FALSE(store->status().movedAside);
    EXPECT_EQ(store->getInt("coins"), 1);

    auto memory = SettingsStore::inMemory();
    EXPECT_TRUE(memory->status().freshStart);
    EXPECT_TRUE(memory->path().empty());
}

}  // namespace
