// The family menu: first-run values, unlocking with its offer, the character showcase with
// locks and prices, buying, and stored values out of range.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/graphics/renderers.h"
#include "engine/ui/widgets.h"
#include "game/family/main_manager.h"
#include "story_world.h"

namespace {

struct MenuWorld {
    std::unique_ptr<engine::World> world = bareWorld();
    game::main_manager* menu = nullptr;
    engine::Label* coins = nullptr;
    engine::Label* priceTag = nullptr;

    // The callback writes its stored values before the menu component exists, because the menu
    // reads and corrects them as it starts. Values written later are seen only by calls that read
    // the settings again, such as BuyButton.
    explicit MenuWorld(const std::function<void()>& stored = {}) {
        if (stored) stored();
        // Everything is wired within one batch and followed by one tick, so each test meets a menu
        // that has all its references and has had its first frame.
        world->beginBatch();
        engine::GameObject& root = make("Manager");
        menu = &root.add<game::main_manager>();
        for (auto* panel :
             {&menu->_main, &menu->_level, &menu->_exit, &menu->_rateus, &menu->_modes,
              &menu->_playerSelection, &menu->_loading, &menu->lockedSprite, &menu->buyButton,
              &menu->noMoneyImage, &menu->congratulationImage, &menu->selectButton, &menu->player})
            *panel = &make("Panel");
        menu->_loading->setActive(false);
        // The order in which the three children are made is part of the set-up, since they are
        // found by index: 0 is the lock, 1 the current-level mark and 2 the offer. Buttons start
        // closed with the lock showing, so an open level proves that the menu opened it.
        for (int i = 0; i < 10; ++i) {
            engine::GameObject& b = make(fmt::format("Level{}", i + 1));
            b.add<engine::Button>().interactable = false;
            make("Locked", &b);
            make("Current", &b).setActive(false);
            make("Offer", &b).setActive(false);
            menu->all_levels.emplace_back(&b);
        }
        // The coat is read from the first child of the skin, so Body must stay the first one made
        // under it.
        engine::GameObject& skin = make("Skin", menu->player.get());
        make("Body", &skin).add<engine::MeshRenderer>().material =
            engine::MaterialRef("TigerCoat0");
        menu->playerSkin = &skin;
        // The three lists run in parallel with one entry per character, and index k in each
        // belongs to the key "Player" followed by k.
        for (int k = 0; k < 6; ++k) {
            menu->totalMaterials.emplace_back(fmt::format("TigerCoat{}", k));
            menu->allParticles.emplace_back(&make("Effect"));
            menu->specifications.emplace_back(&make("Info"));
        }
        coins = &make("Coins").add<engine::Label>();
        menu->cointext = coins;
        priceTag = &make("Price").add<engine::Label>();
        menu->priceTag = priceTag;
        world->endBatch();
        world->tick();
    }
    engine::GameObject& make(const std::string& name, engine::GameObject* parent = nullptr) {
        return world->createObject(name, parent);
    }
    engine::GameObject& level(int i) const { return *menu->all_levels[std::size_t(i)].get(); }
    // The index c follows the creation order above: 0 lock, 1 current, 2 offer. Neither index is
    // checked here, so a caller must stay within ten levels and three children.
    bool child(int i, int c) const { return level(i).child(c)->activeSelf(); }
    bool open(int i) const { return level(i).get<engine::Button>()->interactable; }
    int stored(const std::string& key) const { return engine::settings().getInt(key); }
};

}  // namespace

// Having a key is checked apart from its value, because a missing integer key could also read as
// 0. Just the first closed level carries the offer, in place of its lock; the level after it shows
// the lock alone.
TEST(FamilyMenu, AFreshInstallOpensLevelOneAndOffersLevelTwo) {
    MenuWorld m;
    for (const char* key : {"nowlevel", "All_Unlocked_Levels", "Coins"}) {
        EXPECT_TRUE(engine::settings().hasKey(key)) << key;
        EXPECT_EQ(m.stored(key), 0) << key;
    }
    EXPECT_EQ(m.stored("Player0"), 1);
    for (int k = 1; k < 6; ++k)
        EXPECT_TRUE(engine::settings().hasKey(fmt::format("Player{}", k))) << k;
    EXPECT_TRUE(m.open(0));
    EXPECT_TRUE(m.child(0, 1));
    EXPECT_FALSE(m.child(0, 0));
    EXPECT_FALSE(m.open(1));
    EXPECT_TRUE(m.child(1, 2));
    EXPECT_FALSE(m.child(1, 0));
    EXPECT_TRUE(m.child(2, 0));
    EXPECT_FALSE(m.child(2, 2));
}

// The larger stored value wins: with 2 and 5 the current level is raised to 5. Levels are counted
// from 0, so indices 0 to 5 are open and index 6 gets the offer.
TEST(FamilyMenu, ReplayingAnEarlierLevelKeepsLaterOnesOpen) {
    MenuWorld m([] {
        engine::settings().setInt("nowlevel", 2);
        engine::settings().setInt("All_Unlocked_Levels", 5);
    });
    EXPECT_EQ(m.stored("nowlevel"), 5);
    for (int i = 0; i <= 5; ++i)
        EXPECT_TRUE(m.open(i)) << i;
    EXPECT_FALSE(m.open(6));
    EXPECT_TRUE(m.child(6, 2));
}

// Starting at index 8, the offer moves to 9, the last of ten levels, and stores it. That level
// then shows the current mark and no offer, as nothing comes after it.
TEST(FamilyMenu, TheOfferOpensTheNextLevelAndNothingBeyondTheLast) {
    MenuWorld m([] { engine::settings().setInt("nowlevel", 8); });
    m.menu->next_level();
    EXPECT_EQ(m.menu->level_index, 9);
    EXPECT_EQ(m.stored("All_Unlocked_Levels"), 9);
    EXPECT_TRUE(m.open(9));
    EXPECT_TRUE(m.child(9, 1));
    EXPECT_FALSE(m.child(9, 2));
    m.menu->next_level();  // every level is open: nothing changes
    EXPECT_EQ(m.menu->level_index, 9);
    EXPECT_EQ(m.stored("nowlevel"), 9);
}

// Both keys end on the larger of the two, held to 0 to 9. So 15 and -3 give 9, -2 and -1 give 0,
// and -7 and 3 give 3. The corrected number is written back to both keys, not just used in memory.
TEST(FamilyMenu, LevelsOutOfRangeAreBroughtToTheNearestLevel) {
    struct Case {
        int now, all, expected;
    };
    for (Case c : {Case{15, -3, 9}, Case{-2, -1, 0}, Case{4, 40, 9}, Case{-7, 3, 3}}) {
        MenuWorld m([&] {
            engine::settings().setInt("nowlevel", c.now);
            engine::settings().setInt("All_Unlocked_Levels", c.all);
        });
        EXPECT_EQ(m.stored("nowlevel"), c.expected) << c.now << " " << c.all;
        EXPECT_EQ(m.stored("All_Unlocked_Levels"), c.expected) << c.now << " " << c.all;
        EXPECT_EQ(m.menu->level_index, c.expected);
    }
}

// The first try is one coin short of 2000 and must leave the character locked; the second has the
// exact price and leaves 0. Both pictures are hidden first because the panels are made active,
// which would let the later checks pass without any purchase.
TEST(FamilyMenu, ExactlyThePriceBuysACharacterAndTooLittleShowsTheNoMoneyPicture) {
    MenuWorld m([] { engine::settings().setInt("Coins", 1999); });
    m.menu->noMoneyImage->setActive(false);
    m.menu->congratulationImage->setActive(false);
    m.menu->ShowCharacter_ForButton(1);
    EXPECT_TRUE(m.menu->lockedSprite->activeSelf());
    EXPECT_EQ(m.menu->price, 2000);
    EXPECT_EQ(m.priceTag->text, "2000");
    m.menu->BuyButton();
    EXPECT_TRUE(m.menu->noMoneyImage->activeSelf());
    EXPECT_EQ(m.stored("Player1"), 0);
    // The balance is changed behind the menu's back, so the second purchase succeeds only if
    // BuyButton reads the stored coins at each press.
    engine::settings().setInt("Coins", 2000);
    m.menu->BuyButton();
    EXPECT_EQ(m.stored("Player1"), 1);
    EXPECT_EQ(m.stored("Coins"), 0);
    EXPECT_EQ(m.coins->text, "0");
    EXPECT_FALSE(m.menu->lockedSprite->activeSelf());
    EXPECT_TRUE(m.menu->selectButton->activeSelf());
    EXPECT_TRUE(m.menu->congratulationImage->activeSelf());
}

// A debt is neither raised to 0 on screen nor in the settings, and a refused purchase leaves both
// the coins and the character key as they were.
TEST(FamilyMenu, NegativeCoinsShowAsStoredAndBuyNothing) {
    MenuWorld m([] { engine::settings().setInt("Coins", -500); });
    EXPECT_EQ(m.coins->text, "-500");
    m.menu->ShowCharacter_ForButton(5);
    m.menu->BuyButton();
    EXPECT_EQ(m.stored("Player5"), 0);
    EXPECT_EQ(m.stored("Coins"), -500);
}

// A 7 is not treated as true: ownership is the exact value 1. Selecting an owned character also
// puts the coat with its index on the skin's first child.
TEST(FamilyMenu, AnythingButOneInACharacterKeyCountsAsLocked) {
    MenuWorld m([] {
        engine::settings().setInt("Player3", 7);
        engine::settings().setInt("Player4", 1);
    });
    m.menu->SelectCharacter(3);
    EXPECT_TRUE(m.menu->lockedSprite->activeSelf());
    EXPECT_FALSE(m.menu->selectButton->activeSelf());
    m.menu->SelectCharacter(4);
    EXPECT_FALSE(m.menu->lockedSprite->activeSelf());
    EXPECT_EQ(m.menu->playerSkin->child(0)->get<engine::MeshRenderer>()->material.name(),
              "TigerCoat4");
}

// With six characters, one step back from index 0 lands on 5, and one step forward from 5 returns
// to 0.
TEST(FamilyMenu, TheShowcaseWrapsBothWays) {
    MenuWorld m;
    m.menu->PeriviousCharacter();
    EXPECT_EQ(m.menu->selectedIndex, 5);
    m.menu->NextCharacter();
    EXPECT_EQ(m.menu->selectedIndex, 0);
}

// Level 10 and character 6 are each one past the end of their list, the nearest wrong values. A
// refused level must neither open the loading panel nor change the stored level.
TEST(FamilyMenu, IndicesFromWiringOutsideTheirListsDoNothing) {
    MenuWorld m;
    m.menu->load_level(10);
    m.menu->load_level(-1);
    EXPECT_FALSE(m.menu->_loading->activeSelf());
    EXPECT_EQ(m.stored("nowlevel"), 0);
    m.menu->ShowCharacter_ForButton(6);
    EXPECT_EQ(m.menu->selectedIndex, 0);
}

TEST(Loading, CountsAPercentEvery006s) {
    auto world = bareWorld();
    world->beginBatch();
    engine::GameObject& o = world->createObject("Loading");
    // The object stays inactive until its label is wired, so that activating it is what starts the
    // count and shows 01% at once.
    o.setActive(false);
    auto& label = o.add<engine::Label>();
    auto& loading = o.add<game::Loading>();
    loading.loadingtext = &label;
    world->endBatch();
    o.setActive(true);
    EXPECT_EQ(label.text, "01%");
    // 4.65 s lies midway between the 77th step at 4.62 s and the 78th at 4.68 s, so a rounding
    // error of a frame does not alter the result: 1 + 77 is 78. The further 600 frames show that
    // the count stops at 100.
    const int frames = static_cast<int>(4.65 / world->time().frameStep);
    for (int i = 0; i < frames; ++i)
        world->tick();
    EXPECT_EQ(label.text, "78%");
    for (int i = 0; i < 600; ++i)
        world->tick();
    EXPECT_EQ(label.text, "100%");
}
