// The layout check fails on each kind of fault it is there for, names the objects, and passes
// a screen that has none: a text too long for its box, an icon over a text, two tappable
// buttons over each other, a bar of another canvas over a modal panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/model_library.h"
#include "engine/graphics/model_renderer.h"
#include "engine/graphics/renderers.h"
#include "engine/ui/ui.h"
#include "headless/layout_check.h"

using namespace engine;

namespace {

struct LayoutCheck : ::testing::Test {
    World world;
    UiLayout& layout = world.addService(std::make_unique<UiLayout>());

    GameObject& canvas(const char* name, int sort) {
        GameObject& o = world.createObject(name);
        o.add<Canvas>().sortOrder = sort;
        return o;
    }
    GameObject& element(GameObject& parent, const char* name, Vec2 size, Vec2 at = {0, 0}) {
        GameObject& o = world.createObject(name, &parent);
        auto& r = o.add<UiRect>();
        r.sizeDelta = size;
        r.anchoredPosition = at;
        return o;
    }
    Label& text(GameObject& parent, const char* name, const char* words, Vec2 size, Vec2 at,
                float fontSize = 24) {
        Label& l = element(parent, name, size, at).add<Label>();
        l.text = words;
        l.fontSize = fontSize;
        return l;
    }
    std::vector<std::string> problems() {
        layout.setScreenSize({1280, 720});
        return app::layoutProblems(world);
    }
};

bool mentions(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    for (const std::string& l : lines)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(LayoutCheck, ASoundScreenHasNoProblems) {
    GameObject& hud = canvas("Hud", 0);
    text(hud, "Title", "Level complete", {400, 60}, {0, 200});
    GameObject& ok = element(hud, "OkButton", {200, 70}, {-150, -100});
    ok.add<Image>().sprite = "rounded";
    ok.add<Button>();
    GameObject& icon = element(ok, "Icon", {40, 40}, {-70, 0});
    icon.add<Image>().sprite = "video";
    icon.get<Image>()->raycastTarget = false;
    text(ok, "Caption", "Get", {100, 70}, {30, 0});
    GameObject& back = element(hud, "BackButton", {200, 70}, {150, -100});
    back.add<Button>();
    back.add<Image>();
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(LayoutCheck, EachFaultIsFoundAndNamed) {
    GameObject& hud = canvas("Hud", 0);
    // Too long for its box at its size, wrapped or not.
    text(hud, "Note", "A goal line far too long for the little box it has been given", {200, 40},
         {0, 300});
    text(hud, "Word", "Unbreakablewordthatnevercanfit", {120, 200}, {-500, 0}).wrap = true;
    // An icon over a caption.
    GameObject& offer = element(hud, "Offer", {240, 70}, {-300, -200});
    offer.add<Image>().sprite = "rounded";
    offer.add<Button>();
    text(offer, "Caption", "Spikes +5", {240, 70}, {0, 0});
    GameObject& badge = element(offer, "Icon", {40, 40}, {-20, 0});
    badge.add<Image>().sprite = "video";
    badge.get<Image>()->raycastTarget = false;
    // Two buttons half over each other.
    GameObject& a = element(hud, "Left", {200, 80}, {300, -200});
    a.add<Image>();
    a.add<Button>();
    GameObject& b = element(hud, "Right", {200, 80}, {400, -200});
    b.add<Image>();
    b.add<Button>();

    const std::vector<std::string> found = problems();
    EXPECT_TRUE(mentions(found, "/Hud/Note", "needs")) << ::testing::PrintToString(found);
    EXPECT_TRUE(mentions(found, "/Hud/Word", "needs")) << ::testing::PrintToString(found);
    EXPECT_TRUE(mentions(found, "icon /Hud/Offer/Icon", "/Hud/Offer/Caption"))
        << ::testing::PrintToString(found);
    EXPECT_TRUE(mentions(found, "/Hud/Left", "/Hud/Right")) << ::testing::PrintToString(found);
    EXPECT_EQ(found.size(), 4u) << ::testing::PrintToString(found);
}

// A screen's arrow laid well over the edge of its info card is found; one that only butts
// against a card is not, and neither is a panel of its own that comes and goes over a card.
TEST_F(LayoutCheck, AButtonAcrossTheEdgeOfACardOfItsScreenIsFound) {
    GameObject& hud = canvas("Hud", 0);
    GameObject& screen = element(hud, "Screen", {1200, 600});
    element(screen, "InfoCard", {360, 200}, {-420, 40}).add<Image>().sprite = "rounded";
    element(screen, "OtherCard", {360, 200}, {420, 40}).add<Image>().sprite = "rounded";
    GameObject& previous = element(screen, "Previous", {90, 90}, {-260, 0});
    previous.add<Image>();
    previous.add<Button>();
    GameObject& next = element(screen, "Next", {90, 90}, {195, 0});
    next.add<Image>();
    next.add<Button>();
    GameObject& notice = element(hud, "Notice", {300, 80}, {420, 100});
    notice.add<Image>().sprite = "rounded";
    notice.get<Image>()->raycastTarget = false;

    const std::vector<std::string> found = problems();
    EXPECT_TRUE(mentions(found, "/Hud/Screen/Previous", "edge of /Hud/Screen/InfoCard"))
        << ::testing::PrintToString(found);
    EXPECT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
}

TEST_F(LayoutCheck, ABarOfAnotherCanvasOverAModalPanelIsFoundAndOneUnderItIsNot) {
    GameObject& hud = canvas("Hud", 0);
    GameObject& pause = element(hud, "PausePanel", {0, 0});
    pause.get<UiRect>()->anchorMin = {0, 0};
    pause.get<UiRect>()->anchorMax = {1, 1};
    pause.add<Image>().color = {0, 0, 0, 0.8f};
    text(pause, "Title", "Paused", {300, 80}, {0, 0});
    GameObject& bars = canvas("Bars", 1);
    element(bars, "RhinoBar", {360, 30}, {0, 250}).add<Image>();
    EXPECT_TRUE(mentions(problems(), "/Bars/RhinoBar", "modal panel /Hud/PausePanel"));

    bars.get<Canvas>()->sortOrder = -1;  // under the HUD: the panel covers it
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(LayoutCheck, ATextHiddenBehindASolidElementDrawnOverItIsFound) {
    GameObject& menu = canvas("Menu", 0);
    GameObject& main = element(menu, "MainPanel", {600, 400});
    main.add<Image>().sprite = "rounded";  // the panel's own background lies under its texts
    GameObject& rate = element(main, "RateButton", {220, 70}, {0, -120});
    rate.add<Image>().sprite = "rounded";
    rate.add<Button>();
    text(rate, "Caption", "Rate", {220, 70}, {0, 0});
    // A charge's cooldown fill and a see-through tint over a button's own caption still let
    // it read.
    GameObject& charge = element(main, "Charge", {130, 130}, {200, 100});
    charge.add<Image>().sprite = "rounded";
    charge.add<Button>();
    text(charge, "Count", "2", {130, 130}, {0, 0});
    GameObject& cooldown = element(charge, "Overlay", {130, 130});
    cooldown.add<Image>().fillMethod = FillMethod::Radial;
    cooldown.get<Image>()->raycastTarget = false;
    GameObject& tint = element(charge, "Tint", {130, 130});
    tint.add<Image>().color = {0, 0, 0, 0.6f};
    tint.get<Image>()->raycastTarget = false;
    EXPECT_EQ(problems(), std::vector<std::string>{});

    // Another panel's button, shown at the same time, drawn where the caption is.
    GameObject& characters = element(menu, "CharactersPanel", {600, 400});
    GameObject& back = element(characters, "BackButton", {240, 80}, {0, -120});
    back.add<Image>().sprite = "rounded";
    back.add<Button>();
    const std::vector<std::string> found = problems();
    EXPECT_TRUE(mentions(found, "text of /Menu/MainPanel/RateButton/Caption",
                         "hidden behind /Menu/CharactersPanel/BackButton"))
        << ::testing::PrintToString(found);
    EXPECT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
}

// A bar over an animal is read above its head: one lying across the drawn model (the wolf's,
// from the content's own file) is found, one above its head is not.
TEST(LayoutCheckOfTheWorld, ABarAcrossAnAnimalsModelIsFoundAndOneAboveItsHeadIsNot) {
    World world;
    world.addService(std::make_unique<UiLayout>());
    world.addService(std::make_unique<MaterialLibrary>());
    world.addService(std::make_unique<ModelLibrary>(
        MENAGERIE_CONTENT, ModelLoadOptions{.geometry = false, .decodeImages = false}));
    GameObject& eye = world.createObject("Camera");
    eye.add<Camera>().fieldOfView = 60;
    eye.setPosition({0, 3, -7});
    eye.setRotation(Quat::euler({15, 0, 0}));  // from behind and above, as the world's camera
    GameObject& wolf = world.createObject("Wolf");
    wolf.setPosition({0, 0, 0});
    GameObject& look = world.createObject("Look", &wolf);
    auto& model = look.add<ModelRenderer>();
    ASSERT_TRUE(model.setModel("models/wolf.glb").ok());
    const float height = model.asset()->bounds.max.y;
    GameObject& bar = world.createObject("HealthBar", &wolf);
    bar.add<Slider>();
    bar.add<MeshRenderer>().size = {1.0f, 0.12f, 0.12f};

    bar.setLocalPosition({0, height + 0.5f, 0});
    EXPECT_EQ(app::layoutProblems(world), std::vector<std::string>{});

    bar.setLocalPosition({0, height * 0.6f, 0});  // across its back
    const std::vector<std::string> found = app::layoutProblems(world);
    EXPECT_TRUE(mentions(found, "bar /Wolf/HealthBar", "across the model of /Wolf"))
        << ::testing::PrintToString(found);
}
