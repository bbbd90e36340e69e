#include "game/goat/goat_mainmenu.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/runtime/analytics_service.h"
#include "engine/ui/widgets.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/common/game_counts.h"
#include "game/common/game_modes.h"
#include "game/common/object_switches.h"
#include "game/common/services.h"
#include "game/common/store_notice.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/goat/goat_ad_rewards.h"

namespace game {

engine::Ref<GoatMainmenu> GoatMainmenu::ins;
int GoatMainmenu::Num_Container = 0;

// The strings are the names under which fields and operations are known outside the class; invoke
// uses them too, so "Wait" and "HideLockedNote" have to stay the same here and at their invoke
// calls.
void GoatMainmenu::describe(engine::TypeBuilder<GoatMainmenu>& t) {
    t.field("MainMenu", &GoatMainmenu::MainMenu);
    t.field("PlayerSelection", &GoatMainmenu::PlayerSelection);
    t.field("ModePanel", &GoatMainmenu::ModePanel);
    t.field("LevelSelection", &GoatMainmenu::LevelSelection);
    t.field("MissionScrol", &GoatMainmenu::MissionScrol);
    t.field("RamScrol", &GoatMainmenu::RamScrol);
    t.field("ExitPanel", &GoatMainmenu::ExitPanel);
    t.field("Loading", &GoatMainmenu::Loading);
    t.field("Goatmodel", &GoatMainmenu::Goatmodel);
    t.field("Particle", &GoatMainmenu::Particle);
    t.field("Selectbtn", &GoatMainmenu::Selectbtn);
    t.field("BuyBtn", &GoatMainmenu::BuyBtn);
    t.field("WatchVideo", &GoatMainmenu::WatchVideo);
    t.field("Price", &GoatMainmenu::Price);
    t.field("GoatMeterial", &GoatMainmenu::GoatMeterial);
    t.field("AllGoatMaterial", &GoatMainmenu::AllGoatMaterial).atLeast(counts::goats);
    t.field("All_Prices", &GoatMainmenu::All_Prices).atLeast(counts::goats);
    t.field("Coins_text", &GoatMainmenu::Coins_text);
    t.field("NextButton", &GoatMainmenu::NextButton);
    // Eight missions and ten ramps match the caps of the success counters, 7 and 9 in
    // goat_rules.h: a counter at its cap still points at the last button.
    t.field("MissionLevels", &GoatMainmenu::MissionLevels).atLeast(8);
    t.field("RampLevels", &GoatMainmenu::RampLevels).atLeast(10);
    t.field("_AudioClicp", &GoatMainmenu::_AudioClicp);
    t.field("MenuAudio", &GoatMainmenu::MenuAudio);
    t.field("RateLink", &GoatMainmenu::RateLink);
    t.field("MoreLink", &GoatMainmenu::MoreLink);
    t.field("CrossPromotionLinks", &GoatMainmenu::CrossPromotionLinks);
    t.field("PolicyLink", &GoatMainmenu::PolicyLink);
    t.field("SoundOnMark", &GoatMainmenu::SoundOnMark);
    t.field("SoundOffMark", &GoatMainmenu::SoundOffMark);
    t.field("OwnedTag", &GoatMainmenu::OwnedTag);
    t.field("GoatName", &GoatMainmenu::GoatName);
    t.field("GoatNames", &GoatMainmenu::GoatNames);
    t.field("ModeHighlights", &GoatMainmenu::ModeHighlights);
    t.field("LockedNote", &GoatMainmenu::LockedNote);
    t.field("_LockedClip", &GoatMainmenu::_LockedClip);
    t.operation("LockedLevel", &GoatMainmenu::LockedLevel);
    t.operation("HideLockedNote", &GoatMainmenu::HideLockedNote);
    t.staticField("ins", &GoatMainmenu::ins);
    t.staticField("Num_Container", &GoatMainmenu::Num_Container);

    t.operation("Play", &GoatMainmenu::Play);
    t.operation("Next", &GoatMainmenu::Next);
    t.operation("Previous", &GoatMainmenu::Previous);
    t.operation("Buy", &GoatMainmenu::Buy);
    t.operation("WatchVideoFunction", &GoatMainmenu::WatchVideoFunction);
    t.operation("Mode_Next", &GoatMainmenu::Mode_Next);
    t.operation("BacktoPlayer", &GoatMainmenu::BacktoPlayer);
    t.operation("BackToMain", &GoatMainmenu::BackToMain);
    t.operation("BackToModes", &GoatMainmenu::BackToModes);
    t.operation("Mode", &GoatMainmenu::Mode);
    t.operation("SelectedMissionLevel", &GoatMainmenu::SelectedMissionLevel);
    t.operation("SelectedRampLevel", &GoatMainmenu::SelectedRampLevel);
    t.operation("Selection", &GoatMainmenu::Selection);
    t.operation("WatchVideoCoins", &GoatMainmenu::WatchVideoCoins);
    t.operation("UpdateCoins", &GoatMainmenu::UpdateCoins);
    t.operation("Rate", &GoatMainmenu::Rate);
    t.operation("More", &GoatMainmenu::More);
    t.operation("CP", &GoatMainmenu::CP);
    t.operation("Policy", &GoatMainmenu::Policy);
    t.operation("Exit", &GoatMainmenu::Exit);
    t.operation("Yes", &GoatMainmenu::Yes);
    t.operation("No", &GoatMainmenu::No);
    t.operation("MusicOff", &GoatMainmenu::MusicOff);
    t.operation("MussicOn", &GoatMainmenu::MussicOn);
    t.operation("Setting", &GoatMainmenu::Setting);
    t.operation("ShowGoat", &GoatMainmenu::ShowGoat);
    t.operation("Wait", &GoatMainmenu::Wait);
}

// ---- First frame ----

void GoatMainmenu::onFirstFrame() {
    if (auto* p = platformService()) p->setOrientation(engine::ScreenOrientation::Landscape);
    ins = engine::Ref<GoatMainmenu>(this);
    UpdateCoins();
    settings().setInt(keys::CutScene, 1);
    openLevelButtons(MissionLevels, keys::SuccessLevel);
    openLevelButtons(RampLevels, keys::RampSuccess);
    showSoundState();
    // The goat on show outlives the scene; bring the showcase's buttons and price in line with
    // it quietly (no click, no jump) so a return from play never shows another goat's offer.
    if (Num_Container >= 0 && Num_Container < goatCount()) {
        if (engine::Material* material = GoatMeterial.get())
            material->setMainTexture(AllGoatMaterial[Num_Container]);
        setShowcaseButtons(Num_Container);
    } else {
        engine::logWarning("GoatMainmenu: goat on show {} is outside the {} goats; showing goat 0",
                           Num_Container, goatCount());
        Num_Container = 0;
        if (goatCount() > 0) setShowcaseButtons(0);
    }
}

// Buttons 0 up to and including the stored success count open; the rest keep their scene state.
void GoatMainmenu::openLevelButtons(const std::vector<engine::ObjectRef>& buttons,
                                    const char* countKey) {
    // An empty list has to leave here, since the clamp below would otherwise get an upper bound of
    // -1.
    if (buttons.empty()) return;
    int count = settings().getInt(countKey);
    int last = count;
    // With 8 buttons, a count of 9 clamps to 7: all eight open and are marked done, and none glows
    // because no index equals 9. A count of -1 clamps to 0: button 0 opens with neither mark nor
    // glow.
    if (count < 0 || count >= static_cast<int>(buttons.size())) {
        last = std::clamp(count, 0, static_cast<int>(buttons.size()) - 1);
        engine::logWarning(
            "GoatMainmenu: stored \"{}\" = {} is outside the {} level buttons; opening 0 to {}",
            countKey, count, buttons.size(), last);
    }
    // A count of 3 opens buttons 0 to 3, marks 0 to 2 as done and lights 3.
    for (int i = 0; i <= last; ++i) {
        engine::GameObject* button = buttons[i].get();
        if (!button) continue;
        if (engine::GameObject* lock = button->child(0)) lock->setActive(false);
        if (auto* b = button->get<engine::Button>()) b->setInteractable(true);
        // Levels already won wear a mark; the newest open one is lit as the one to play.
        if (engine::GameObject* done = button->findChild("Done")) done->setActive(i < count);
        if (engine::GameObject* next = button->findChild("NextGlow"))
            next->setActive(i == last && i == count);
    }
}

// ---- Panels ----

void GoatMainmenu::Play() {
    playClick();
    setActive(MainMenu, false);
    setActive(PlayerSelection, true);
    engine::logEvent("Play_Pressed");
}

void GoatMainmenu::Mode_Next() {
    playClick();
    setActive(MainMenu, false);
    setActive(PlayerSelection, false);
    setActive(ModePanel, true);
    setActive(Goatmodel, false);
}

void GoatMainmenu::BacktoPlayer() {
    playClick();
    setActive(MainMenu, false);
    setActive(PlayerSelection, true);
    setActive(ModePanel, false);
    setActive(Goatmodel, true);
}

void GoatMainmenu::BackToMain() {
    playClick();
    setActive(MainMenu, true);
    setActive(PlayerSelection, false);
    setActive(ModePanel, false);
    setActive(Goatmodel, false);
}

// The level panel's own way back: the mode panel again, with no mode started yet.
void GoatMainmenu::BackToModes() {
    playClick();
    setActive(LevelSelection, false);
    setActive(ModePanel, true);
    setActive(NextButton, false);
}

// Stores the mode first, then splits on whether it has levels. Missions and ramps share one level
// panel, with just the matching scroll list on; any other value stays on the mode panel and shows
// NextButton, which starts the mode directly.
void GoatMainmenu::Mode(int n) {
    playClick();
    settings().setInt(keys::Mode, n);
    const bool missions = n == modeValue(GameMode::Missions);
    const bool ramps = n == modeValue(GameMode::Ramps);
    if (missions || ramps) {
        setActive(MissionScrol, missions);
        setActive(RamScrol, ramps);
        setActive(LevelSelection, true);
        setActive(ModePanel, false);
        setActive(NextButton, false);
    } else {
        setActive(NextButton, true);
    }
    for (int m = 0; m < static_cast<int>(ModeHighlights.size()); ++m)
        setActive(ModeHighlights[static_cast<std::size_t>(m)], m == n);
    engine::logEvent("Selected_Mode_" + std::to_string(n));
}

void GoatMainmenu::SelectedMissionLevel(int i) {
    settings().setInt(keys::CurrentLevel, i);
}

void GoatMainmenu::SelectedRampLevel(int i) {
    settings().setInt(keys::RampCurrentLevel, i);
}

// Loads no scene by itself: turning on the loading panel is what sets its loader going.
void GoatMainmenu::Selection() {
    playClick();
    setActive(Loading, true);
    setActive(Goatmodel, false);
    engine::logEvent("Select_Goat");
}

// ---- Showcase and shop ----

int GoatMainmenu::goatCount() const {
    // The shorter list sets the count, so a goat number below it is valid in both: 6 coats with 5
    // prices make 5 goats.
    return static_cast<int>(std::min(AllGoatMaterial.size(), All_Prices.size()));
}

void GoatMainmenu::Next() {
    int count = goatCount();
    if (count == 0) return;
    // Wraps at the end: with 5 goats, 3 leads to 4 and 4 leads to 0.
    ShowGoat(Num_Container + 1 >= count ? 0 : Num_Container + 1);
}

void GoatMainmenu::Previous() {
    int count = goatCount();
    if (count == 0) return;
    ShowGoat(Num_Container - 1 < 0 ? count - 1 : Num_Container - 1);
}

// Goat 0 is owned whatever its key holds; any other goat is owned once "Goat"n is 1.
void GoatMainmenu::setShowcaseButtons(int n) {
    bool locked = n != 0 && settings().getInt(numberedKey(keys::Goat, n)) != 1;
    setActive(BuyBtn, locked);
    setActive(Selectbtn, !locked);
    setActive(WatchVideo, locked);
    // Indexed without a check, so callers must pass a number from 0 to goatCount() - 1, as
    // onFirstFrame and ShowGoat do.
    if (engine::Label* label = Price.get()) label->text = std::to_string(All_Prices[n]);
    setActive(OwnedTag, !locked);
    // Names are not part of goatCount(), so they need their own bound; a goat without one leaves
    // the label's previous text.
    if (engine::Label* name = GoatName.get(); name && n < static_cast<int>(GoatNames.size()))
        name->text = GoatNames[static_cast<std::size_t>(n)];
}

void GoatMainmenu::ShowGoat(int n) {
    if (n < 0 || n >= goatCount()) {
        engine::logWarning("GoatMainmenu: no goat {} in the showcase (it has {})", n, goatCount());
        return;
    }
    Num_Container = n;
    // This material is also worn by the goat in play, so the coat put on here goes along into the
    // level.
    if (engine::Material* material = GoatMeterial.get())
        material->setMainTexture(AllGoatMaterial[n]);
    setShowcaseButtons(n);
    // Off and then on again restarts the effect even when it was still active from the last goat.
    setActive(Particle, false);
    setActive(Particle, true);
    playClick();
    if (Goatmodel)
        if (auto* animator = Goatmodel->get<engine::Animator>()) animator->setBool("Jump", true);
    // Wait clears the "Jump" bool one second later; left true, it would keep asking the animator
    // for the jump.
    invoke("Wait", 1);
}

void GoatMainmenu::Wait() {
    if (Goatmodel)
        if (auto* animator = Goatmodel->get<engine::Animator>()) animator->setBool("Jump", false);
}

void GoatMainmenu::Buy() {
    int n = Num_Container;
    if (n < 0 || n >= goatCount()) {
        engine::logWarning("GoatMainmenu: cannot buy goat {}: the showcase has {}", n, goatCount());
        return;
    }
    int price = All_Prices[n];
    int coins = settings().getInt(keys::Coins);
    // Strictly more coins than the price: a balance equal to the price is not enough.
    if (price < coins) {
        // The goat and its price are stored as one, or the purchase is refused on screen.
        const bool bought = saveTogether(
            [&] {
                settings().setInt(numberedKey(keys::Goat, n), 1);
                addToStoredCounter(keys::Coins, -static_cast<std::int64_t>(price));
            },
            kPurchaseNotSaved);
        if (!bought) {
            playClick();
            return;
        }
        setActive(BuyBtn, false);
        setActive(WatchVideo, false);
        setActive(Selectbtn, true);
        UpdateCoins();
    } else {
        setActive(BuyBtn, false);
        setActive(WatchVideo, true);
        setActive(Selectbtn, false);
    }
    playClick();
}

// ---- Rewarded videos ----

void GoatMainmenu::WatchVideoFunction() {
    playClick();
    RewardedVideoAdz::request(goat_rewards::kGoatTexture);
}

void GoatMainmenu::WatchVideoCoins() {
    playClick();
    RewardedVideoAdz::request(goat_rewards::kCoins);
    engine::logEvent("WatchHomeVideo");
}

void GoatMainmenu::UpdateCoins() {
    // Reads the balance from the settings and keeps no copy, so it has to be called again after a
    // change to the stored coins.
    if (engine::Label* label = Coins_text.get())
        label->text = std::to_string(settings().getInt(keys::Coins));
}

// ---- Links ----

void GoatMainmenu::openLink(const std::string& address, const char* event) {
    playClick();
    // An empty address or no network skips only the opening; the click is played and the event
    // logged either way.
    if (!address.empty() && networkReachable()) platformService()->openUrl(address);
    engine::logEvent(event);
}

void GoatMainmenu::Rate() {
    openLink(RateLink, "Rate_Us");
}

void GoatMainmenu::More() {
    openLink(MoreLink, "More_games");
}

void GoatMainmenu::CP() {
    static const std::string none;
    openLink(CrossPromotionLinks.empty() ? none : CrossPromotionLinks.front(), "cp_Pressed");
}

void GoatMainmenu::Policy() {
    openLink(PolicyLink, "Policy_Pressed");
}

// ---- Exit ----

void GoatMainmenu::Exit() {
    playClick();
    setActive(Goatmodel, false);
    setActive(ExitPanel, true);
    engine::logEvent("Exit_Pressed");
}

void GoatMainmenu::Yes() {
    playClick();
    // Logged before quit, as nothing after that call can be counted on to run.
    engine::logEvent("Exit_Yes");
    if (auto* p = platformService()) p->quit();
}

void GoatMainmenu::No() {
    playClick();
    setActive(ExitPanel, false);
    engine::logEvent("Exit_No");
}

// ---- Sound ----

void GoatMainmenu::MusicOff() {
    playClick();
    if (auto* audio = world().service<engine::AudioSystem>()) audio->setMasterVolume(0);
    showSoundState();
}

void GoatMainmenu::MussicOn() {
    // Raised before the click, the reverse of MusicOff, so the click is not started at volume 0.
    if (auto* audio = world().service<engine::AudioSystem>()) audio->setMasterVolume(1);
    playClick();
    showSoundState();
}

// The volume outlives the menu (sound off lasts until sound on), so the marks read it back.
void GoatMainmenu::showSoundState() {
    auto* audio = world().service<engine::AudioSystem>();
    const bool on = !audio || audio->masterVolume() > 0;
    setActive(SoundOnMark, on);
    setActive(SoundOffMark, !on);
}

// Gives feedback without opening anything: the note shows even when there is no sound to play, and
// HideLockedNote takes it down after 1.5 seconds.
void GoatMainmenu::LockedLevel() {
    if (engine::AudioSource* source = MenuAudio.get(); source && !_LockedClip.empty())
        source->playOneShot(_LockedClip);
    setActive(LockedNote, true);
    invoke("HideLockedNote", 1.5);
}

void GoatMainmenu::HideLockedNote() {
    setActive(LockedNote, false);
}

void GoatMainmenu::Setting() {
    playClick();
}

void GoatMainmenu::playClick() {
    if (engine::AudioSource* source = MenuAudio.get(); source && !_AudioClicp.empty())
        source->playOneShot(_AudioClicp);
}

}  // namespace game
