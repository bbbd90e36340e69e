#include "game/family/main_manager.h"

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "engine/ui/widgets.h"
#include "game/common/game_modes.h"
#include "game/common/object_switches.h"
#include "game/common/services.h"
#include "game/common/store_notice.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/family/coat.h"
#include "game/family/family_videos.h"
#include "game/family/story_rules.h"
#include "game/shared/camera_rotation_mainmenu.h"

namespace game {

namespace rules = story_rules;

engine::Ref<main_manager> main_manager::instance;

namespace {
// Accepts a null object and a missing child, so Unlock_Levels can pass on whatever levelButton
// returns without checking it.
void setChild(engine::GameObject* o, int index, bool active) {
    if (!o) return;
    if (engine::GameObject* c = o->child(index)) c->setActive(active);
}
void setInteractable(engine::GameObject* o, bool value) {
    if (!o) return;
    if (auto* button = o->get<engine::Button>()) button->setInteractable(value);
}
}  // namespace

void main_manager::describe(engine::TypeBuilder<main_manager>& t) {
    using M = main_manager;
    t.staticField("instance", &M::instance);
    t.field("_main", &M::_main).required();
    t.field("_level", &M::_level).required();
    t.field("_exit", &M::_exit);
    t.field("_rateus", &M::_rateus);
    t.field("_modes", &M::_modes).required();
    t.field("_playerSelection", &M::_playerSelection).required();
    t.field("_loading", &M::_loading).required();
    t.field("all_levels", &M::all_levels).atLeast(rules::kLevels);
    t.field("level_index", &M::level_index);
    t.field("button_sound", &M::button_sound);
    t.field("rateus_button", &M::rateus_button);
    t.field("button_image", &M::button_image).atLeast(5);
    t.field("rating", &M::rating);
    t.field("cointext", &M::cointext);
    t.field("cameraScript", &M::cameraScript);
    t.field("player", &M::player).required();
    t.field("playerSkin", &M::playerSkin).required();
    t.field("totalMaterials", &M::totalMaterials).atLeast(rules::kCharacters);
    t.field("allParticles", &M::allParticles).atLeast(rules::kCharacters);
    t.field("specifications", &M::specifications).atLeast(rules::kCharacters);
    t.field("lockedSprite", &M::lockedSprite);
    t.field("buyButton", &M::buyButton);
    t.field("priceTag", &M::priceTag);
    t.field("noMoneyImage", &M::noMoneyImage);
    t.field("congratulationImage", &M::congratulationImage);
    t.field("price", &M::price);
    t.field("selectedIndex", &M::selectedIndex);
    t.field("all_unlocked", &M::all_unlocked);
    t.field("selectButton", &M::selectButton);
    t.field("videoNotice", &M::videoNotice);
    t.field("storyComplete", &M::storyComplete);
    t.field("rateLink", &M::rateLink);
    t.field("privacyLink", &M::privacyLink);
    t.field("moreLink", &M::moreLink);

    t.operation("levelselection", &M::levelselection);
    t.operation("modeselection", &M::modeselection);
    t.operation("Continue_Button", &M::Continue_Button);
    t.operation("player_Selection", &M::player_Selection);
    t.operation("Back", &M::Back);
    t.operation("family_mode", &M::family_mode);
    t.operation("Home_Goat", &M::Home_Goat);
    t.operation("load_level", &M::load_level);
    t.operation("load_mode_hunting", &M::load_mode_hunting);
    t.operation("wolf_test", &M::wolf_test);
    t.operation("Unlock_Levels", &M::Unlock_Levels);
    t.operation("next_level", &M::next_level);
    t.operation("WatchLevelVideo", &M::WatchLevelVideo);
    t.operation("ShowCharacter", &M::ShowCharacter);
    t.operation("ShowCharacter_ForButton", &M::ShowCharacter_ForButton);
    t.operation("NextCharacter", &M::NextCharacter);
    t.operation("PeriviousCharacter", &M::PeriviousCharacter);
    t.operation("SelectCharacter", &M::SelectCharacter);
    t.operation("LockCharacter", &M::LockCharacter);
    t.operation("ONSelectButton", &M::ONSelectButton);
    t.operation("BuyButton", &M::BuyButton);
    t.operation("characterAndParticlesOff", &M::characterAndParticlesOff);
    t.operation("CameraScript", &M::CameraScript);
    t.operation("OnStarButtonClick", &M::OnStarButtonClick);
    t.operation("OnRateButtonClick", &M::OnRateButtonClick);
    t.operation("RateBack", &M::RateBack);
    t.operation("Exit", &M::Exit);
    t.operation("yes", &M::yes);
    t.operation("no", &M::no);
    t.operation("Privacy_policy", &M::Privacy_policy);
    t.operation("More_Apps", &M::More_Apps);
    t.operation("cross_promotion_games", &M::cross_promotion_games);
    t.operation("coins_100", &M::coins_100);
    t.operation("show_coins", &M::show_coins);
    t.operation("ShowRewardedCoins", &M::ShowRewardedCoins);
    t.operation("WatchCoinsVideo", &M::WatchCoinsVideo);
    t.operation("Button_Sound_Play", &M::Button_Sound_Play);
}

// ---- Creation and first frame ----

void main_manager::onCreate() {
    // An instance that is already set is kept, so a second manager does not take its place.
    if (!instance) instance = this;
    // One entry per character in each of the showcase's lists.
    const std::size_t n = totalMaterials.size();
    // A mismatch is only logged and the menu carries on. SelectCharacter therefore checks the
    // particle and specification lists separately before indexing them.
    if (allParticles.size() != n || specifications.size() != n)
        engine::logError(
            "{}: main_manager: the character lists differ in length: totalMaterials {}, "
            "allParticles {}, specifications {}",
            gameObject().path(), n, allParticles.size(), specifications.size());
    if (auto* platform = platformService()) {
        platform->setOrientation(engine::ScreenOrientation::Landscape);
        platform->setCursorLocked(false);
        platform->setCursorVisible(true);
    }
    // The story stops the clock on pause, win and loss, and timeScale might still be 0 on arrival;
    // the menu starts with it running.
    world().time().timeScale = 1;
}

void main_manager::onFirstFrame() {
    if (engine::Button* rate = rateus_button.get())
        rate->onClick.listeners.push_back([self = engine::Ref<main_manager>(this)] {
            if (main_manager* m = self.get()) m->OnRateButtonClick();
        });
    auto& store = settings();
    // The first values are stored as one set, so a kill cannot leave part of them behind.
    saveTogether(
        [&] {
            if (!store.hasKey(keys::nowlevel) && !store.hasKey(keys::All_Unlocked_Levels) &&
                !store.hasKey(keys::Coins)) {
                store.setInt(keys::nowlevel, 0);
                store.setInt(keys::All_Unlocked_Levels, 0);
                store.setInt(keys::Coins, 0);
            }
        },
        kProgressNotSaved);
    show_coins();
    Unlock_Levels();
    if (storyComplete) storyComplete->setActive(store.getInt(keys::StoryComplete) == 1);
    saveTogether(
        [&] {
            for (int k = 0; k < characterCount(); ++k)
                if (!store.hasKey(numberedKey(keys::Player, k)))
                    store.setInt(numberedKey(keys::Player, k), 0);
            store.setInt(numberedKey(keys::Player, 0), 1);
        },
        kProgressNotSaved);
}

// ---- Panels ----

void main_manager::click() const {
    if (engine::AudioSource* source = button_sound.get()) source->play();
}

// These five panels exclude one another: callers switch all of them off and then turn one on.
// _exit and _rateus are left out and are opened and closed by their own methods.
void main_manager::allPanelsOff() {
    for (const engine::ObjectRef* p : {&_main, &_level, &_loading, &_playerSelection, &_modes})
        setActive(*p, false);
}

void main_manager::levelselection() {
    click();
    allPanelsOff();
    setActive(_level, true);
}

void main_manager::modeselection() {
    click();
    allPanelsOff();
    setActive(_modes, true);
    CameraScript(false);
}

void main_manager::Continue_Button() {
    modeselection();
}

// The showcase opens on selectedIndex, the character last looked at, which need not be the one
// stored as chosen. The camera script is turned on here and off again in modeselection.
void main_manager::player_Selection() {
    click();
    allPanelsOff();
    setActive(_playerSelection, true);
    ShowCharacter();
    CameraScript(true);
}

// The caller supplies the panel to return to; with null, all five panels stay off.
void main_manager::Back(engine::GameObject* togo) {
    click();
    allPanelsOff();
    if (togo) togo->setActive(true);
}

void main_manager::family_mode() {
    click();
    // Mode is stored at this step because load_level, which follows from the level panel, writes
    // only the level number.
    settings().setInt(keys::Mode, modeValue(GameMode::FamilyStory));
    allPanelsOff();
    setActive(_level, true);
}

void main_manager::Home_Goat() {
    click();
    loadScene(std::string(sceneIds::GoatMainMenu));
}

// ---- Loading ----

void main_manager::loadAfterWait(std::string scene) {
    setActive(_loading, true);
    invokeRealtime("load", kLoadingWait, [scene = std::move(scene)] { loadScene(scene); });
}

void main_manager::load_level(int index) {
    click();
    // Tested before any panel is switched off, so a bad index leaves the menu as it was and stores
    // nothing.
    if (!rules::validLevel(index)) {
        engine::logWarning("main_manager: load_level({}) is not a story level (0..{})", index,
                           rules::kLevels - 1);
        return;
    }
    allPanelsOff();
    // Replaying an early level lowers nowlevel, but the progress stays under the all_unlocked key,
    // and Unlock_Levels weighs the two together on the next visit.
    settings().setInt(keys::nowlevel, index);
    loadAfterWait(sceneIds::Gameplay_porana);
}

void main_manager::load_mode_hunting() {
    click();
    // The mode is stored before the wait begins, so it is in place when the scene loads. The other
    // panels are not switched off here; the loading panel is turned on alongside them.
    settings().setInt(keys::Mode, modeValue(GameMode::HuntingMenu));
    loadAfterWait(sceneIds::mainMenu);
}

void main_manager::wolf_test() {
    click();
    settings().setInt(keys::Mode, modeValue(GameMode::HuntingWorld));
    loadAfterWait(sceneIds::Gameplay_openworld);
}

// ---- Levels ----

engine::GameObject* main_manager::levelButton(int index) const {
    // The negative test comes first because the cast to size_t would turn -1 into a huge index.
    // The null result is accepted by setChild and setInteractable.
    if (index < 0 || index >= static_cast<int>(all_levels.size())) return nullptr;
    return all_levels[static_cast<std::size_t>(index)].get();
}

void main_manager::Unlock_Levels() {
    auto& store = settings();
    int a = store.getInt(keys::nowlevel);
    // all_unlocked holds the name of a settings key, not a level number; the number is read from
    // the store through it.
    int b = store.getInt(all_unlocked);
    // Stored values outside the story are brought to the nearest level, and both keys stored.
    for (auto [key, value] : {std::pair{keys::nowlevel, &a}, std::pair{all_unlocked.c_str(), &b}})
        if (!rules::validLevel(*value)) {
            engine::logWarning("main_manager: stored \"{}\" = {} is not a story level; using {}",
                               key, *value, rules::nearestLevel(*value));
            *value = rules::nearestLevel(*value);
        }
    // nowlevel may be ahead, after a win, or behind, after an earlier level was replayed. The two
    // values are merged into one, and both keys are then given the result so they agree.
    level_index = rules::highestOpenLevel(a, b);
    store.setInt(keys::nowlevel, level_index);
    store.setInt(all_unlocked, level_index);
    // With level_index 2 and more levels to follow, buttons 0, 1 and 2 become clickable with their
    // three children hidden. Child 1 is then shown on button 2 alone, and button 3 shows only
    // child 2. Buttons beyond that are not touched.
    for (int i = 0; i <= level_index; ++i) {
        engine::GameObject* button = levelButton(i);
        setInteractable(button, true);
        for (int c = 0; c < 3; ++c)
            setChild(button, c, false);
    }
    setChild(levelButton(level_index), 1, true);
    // kLevels - 2 is the last index with a level after it; once the final level is open there is
    // no button left to carry the offer.
    if (level_index <= rules::kLevels - 2) {
        engine::GameObject* offer = levelButton(level_index + 1);
        setChild(offer, 0, false);
        setChild(offer, 1, false);
        setChild(offer, 2, true);
    }
}

void main_manager::next_level() {
    // Guards the level_index + 1 used below, which must remain a story level.
    if (level_index >= rules::kLevels - 1) {
        engine::logInfo("main_manager: every story level is already open");
        return;
    }
    engine::GameObject* offer = levelButton(level_index + 1);
    setChild(offer, 2, false);
    setInteractable(offer, true);
    level_index += 1;
    // Only nowlevel is raised here. Going from 2 to 3, the all_unlocked key still holds 2 until
    // Unlock_Levels merges the pair, stores both and moves the offer to the next button.
    settings().setInt(keys::nowlevel, level_index);
    Unlock_Levels();
}

void main_manager::WatchLevelVideo() {
    click();
    // Only asks for the video, naming the level reward; no level is opened at this point.
    requestFamilyVideo(kFamilyLevelReward, videoNotice.get());
}

// ---- Showcase ----

bool main_manager::owned(int index) const {
    // Each character has its own numbered key, where 1 means owned. The plain Player key is
    // separate and holds the index of the chosen character.
    return settings().getInt(numberedKey(keys::Player, index)) == 1;
}

void main_manager::ShowCharacter() {
    setActive(player, true);
    SelectCharacter(selectedIndex);
}

void main_manager::ShowCharacter_ForButton(int index) {
    // Checked before selectedIndex is changed, so a wrong index keeps the current character on
    // show.
    if (index < 0 || index >= characterCount()) {
        engine::logWarning("main_manager: no character {} (0..{})", index, characterCount() - 1);
        return;
    }
    selectedIndex = index;
    setActive(player, true);
    SelectCharacter(index);
}

void main_manager::NextCharacter() {
    click();
    const int n = characterCount();
    // The remainder wraps past the end: with 5 characters, 4 leads to 0. The test on n avoids
    // dividing by zero when there are none.
    if (n > 0) SelectCharacter((selectedIndex + 1) % n);
}

void main_manager::PeriviousCharacter() {
    click();
    const int n = characterCount();
    // Adding n - 1 steps back without going negative: from 0 with 5 characters, (0 + 5 - 1) % 5 is
    // 4, whereas -1 % 5 would be -1 in C++.
    if (n > 0) SelectCharacter((selectedIndex + n - 1) % n);
}

// Every change of the shown character passes through here, so the lock, price, particles,
// specifications, coat and select button change together. The material is indexed without a length
// check of its own, so characterCount() must not exceed that list.
void main_manager::SelectCharacter(int index) {
    if (index < 0 || index >= characterCount()) {
        engine::logWarning("main_manager: no character {} (0..{})", index, characterCount() - 1);
        return;
    }
    LockCharacter(index);
    for (int k = 0; k < characterCount(); ++k) {
        if (k < static_cast<int>(allParticles.size()))
            setActive(allParticles[static_cast<std::size_t>(k)], k == index);
        if (k < static_cast<int>(specifications.size()))
            setActive(specifications[static_cast<std::size_t>(k)], k == index);
    }
    setCoat(playerSkin.get(), totalMaterials[static_cast<std::size_t>(index)]);
    selectedIndex = index;
    // Only an owned character offers the select button, which is what keeps ONSelectButton from
    // storing a locked one.
    setActive(selectButton, owned(index));
}

// Anything but 1 in a character's key counts as locked.
void main_manager::LockCharacter(int index) {
    if (owned(index)) {
        setActive(lockedSprite, false);
        setActive(buyButton, false);
        return;
    }
    setActive(lockedSprite, true);
    setActive(buyButton, true);
    // Character 0 is owned from the first frame and has no price to look up. For an owned
    // character price is left as it was, which BuyButton depends on.
    if (index >= 1 && index < rules::kCharacters) {
        price = rules::characterPrice(index);
        if (engine::Label* tag = priceTag.get()) tag->text = std::to_string(price);
    }
}

void main_manager::ONSelectButton() {
    click();
    settings().setInt(keys::Player, selectedIndex);
}

void main_manager::BuyButton() {
    click();
    if (settings().getInt(keys::Coins) < price) {
        setActive(noMoneyImage, true);
        return;
    }
    // The character and its price are stored as one, or the purchase is refused on screen.
    const bool bought = saveTogether(
        [&] {
            settings().setInt(numberedKey(keys::Player, selectedIndex), 1);
            addToStoredCounter(keys::Coins, -static_cast<std::int64_t>(price));
        },
        kPurchaseNotSaved);
    if (!bought) return;
    SelectCharacter(selectedIndex);
    setActive(congratulationImage, true);
    show_coins();
}

void main_manager::characterAndParticlesOff() {
    setActive(player, false);
    for (const auto& o : allParticles)
        setActive(o, false);
    for (const auto& o : specifications)
        setActive(o, false);
}

void main_manager::CameraScript(bool value) {
    if (Camera_Rotation_mainmenu* orbit = cameraScript.get()) orbit->setEnabled(value);
}

// ---- Rating, links, exit ----

void main_manager::starsBlack() {
    for (const auto& star : button_image)
        if (engine::Image* image = star.get()) image->color = {0, 0, 0, 1};
}

void main_manager::OnStarButtonClick(int starValue) {
    click();
    rating = starValue;
    // All stars are blackened before the first ones are lit, so going from 5 down to 2 leaves just
    // two white.
    starsBlack();
    for (int i = 0; i < rating && i < static_cast<int>(button_image.size()); ++i)
        if (engine::Image* image = button_image[static_cast<std::size_t>(i)].get())
            image->color = {1, 1, 1, 1};
}

void main_manager::OnRateButtonClick() {
    click();
    // A rating of 4 or 5 opens the store link and leaves the panel up; 0 to 3, including no star
    // pressed, returns to the main panel. Either way the rating is cleared for the next time.
    if (rating > 3) {
        openLink(rateLink);
    } else {
        setActive(_rateus, false);
        setActive(_main, true);
    }
    rating = 0;
    starsBlack();
}

void main_manager::RateBack() {
    click();
    setActive(_rateus, false);
    rating = 0;
    starsBlack();
}

void main_manager::Exit() {
    click();
    setActive(_exit, true);
}

void main_manager::yes() {
    click();
    if (auto* platform = platformService()) platform->quit();
}

void main_manager::no() {
    click();
    setActive(_exit, false);
}

// Addresses go to the device's browser only when they are web addresses and the network is
// there; anything else is refused by the browser service with a log line.
void main_manager::openLink(const std::string& address) const {
    if (address.empty() || !networkReachable()) return;
    if (auto* platform = platformService()) platform->openUrl(address);
}

void main_manager::Privacy_policy() {
    click();
    openLink(privacyLink);
}

void main_manager::More_Apps() {
    click();
    openLink(moreLink);
}

void main_manager::cross_promotion_games(std::string x) {
    openLink(x);
}

// ---- Coins ----

void main_manager::coins_100() {
    addToStoredCounter(keys::Coins, rules::kVideoCoins);
    show_coins();
}

// Reads the balance from the store and keeps no copy, so it has to be called after each change to
// the coins, as coins_100 and BuyButton do.
void main_manager::show_coins() {
    if (engine::Label* label = cointext.get())
        label->text = std::to_string(settings().getInt(keys::Coins));
}

void main_manager::ShowRewardedCoins() {
    click();
}

void main_manager::WatchCoinsVideo() {
    click();
    requestFamilyVideo(kFamilyCoinsReward, videoNotice.get());
}

void main_manager::Button_Sound_Play() {
    click();
}

// ---- Loading ----

void Loading::describe(engine::TypeBuilder<Loading>& b) {
    b.field("loadingtext", &Loading::loadingtext);
    b.field("t", &Loading::t);
}

// Each time the panel is shown the count begins again from zero. The sequence's handle is kept so
// onDisable can stop it.
void Loading::onEnable() {
    t = 0;
    counting_ = startSequence(count());
}

void Loading::onDisable() {
    // Stopping the count here prevents an old one from running beside the new one when the panel
    // is shown again, both raising t. A handle of 0 means there is nothing to stop.
    if (counting_) stopSequence(counting_);
    counting_ = 0;
}

// Each step is due 0.06 s after the one before it on the real clock, so the count keeps its
// pace whatever the frame step: frames longer than a step show the percent they reached.
engine::Sequence Loading::count() {
    const double start = world().time().realTime;
    do {
        t += 1;
        // Pads to two digits, so 7 shows as 07% and 100 as 100%.
        if (engine::Label* label = loadingtext.get()) label->text = fmt::format("{:02}%", t);
        // Due times are measured from the start and not from the previous step, so delays do not
        // add up: step 50 is due 3 s in, however late step 49 was. After a long frame the overdue
        // steps pass their wait at once.
        const double due = start + t * kStep;
        // The tiny margin allows for rounding, so a frame that lands exactly on the due time is
        // not put off to the next one.
        co_await engine::waitUntil([this, due] { return world().time().realTime >= due - 1e-9; });
    } while (t < 100);
}

}  // namespace game
