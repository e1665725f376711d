// The garage through its buttons: what a fresh install shows, buying, selecting, browsing and paints.
#include "MenuHarness.h"

#include "menu/ChangeTextures.h"

#include "game/CarData.h"

#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/ui/Image.h"
#include "support/FaultVfs.h"

#include <gtest/gtest.h>

namespace
{
using menu_test::MenuHarness;

// Looks the car up by its index in the name, so index 3 finds "GarageCar3". The second argument
// has to let the search reach hidden cars too: ShownCar walks the whole list through here, and at
// most one of those cars is on show.
host::GameObject& GarageCar(MenuHarness& h, int index)
{
    host::GameObject* car = h.world->Find("GarageCar" + std::to_string(index), true);
    EXPECT_NE(car, nullptr) << index;
    return *car;
}

// The price comes from the car's own data, so the tests set balances relative to it (exact, one
// short, five over) and keep working when prices change.
int PriceOf(MenuHarness& h, int index)
{
    return GarageCar(h, index).GetComponent<CarData>()->price;
}

host::Color LabelColour(MenuHarness& h)
{
    return host::UiSystem::FindText(*h.world, "SelectButtonLabel")->color;
}

// Returns the index of the one active garage car, or -1 when none is active. A second active car
// fails the expectation inside the loop, and the higher index is then returned.
int ShownCar(MenuHarness& h)
{
    int shown = -1;
    for (int i = 0; i < static_cast<int>(h.Menu()->m_Cars.size()); ++i)
        if (GarageCar(h, i).ActiveInHierarchy())
        {
            EXPECT_EQ(shown, -1) << "two garage cars on show";
            shown = i;
        }
    return shown;
}

TEST(Garage, FreshInstallShowsTheFirstCarReadyToSelect)
{
    MenuHarness h;
    h.OpenGarage();
    EXPECT_EQ(h.Panel(), 5);
    EXPECT_TRUE(h.Shown("GaragePanel"));
    EXPECT_FALSE(h.Shown("MainPanel"));
    EXPECT_EQ(ShownCar(h), 0);
    EXPECT_EQ(h.TextOf("SelectButtonLabel"), "Select");
    EXPECT_EQ(LabelColour(h), host::Color::Black());
    EXPECT_EQ(h.TextOf("PriceText"), "");
    EXPECT_EQ(h.TextOf("CarNameText"), "Sprinter");
    EXPECT_FALSE(h.Store().HasKey("Buy0")) << "car 0 is owned without a key";

    ASSERT_TRUE(h.Press("SelectButton"));
    EXPECT_EQ(h.Panel(), 2);
    // The -1 default tells a missing key apart from a stored car 0.
    EXPECT_EQ(h.Store().GetInt("CarSelected", -1), 0);
}

TEST(Garage, BuyingACarForTheWholeBalanceLeavesNothingAndSelectsOnTheNextPress)
{
    MenuHarness h;
    h.OpenGarage();
    const int price = PriceOf(h, 1);
    ASSERT_GT(price, 0);
    // A balance equal to the price is the edge case: it must be enough, and it must leave exactly
    // 0.
    h.Store().SetInt("TotalCoins", price);
    ASSERT_TRUE(h.Press("NextCarButton"));
    EXPECT_EQ(ShownCar(h), 1);
    EXPECT_EQ(h.TextOf("SelectButtonLabel"), "Buy");
    EXPECT_EQ(LabelColour(h), host::Color::Red());
    EXPECT_EQ(h.TextOf("PriceText"), "Need to Buy for price of " + std::to_string(price) + "$");

    ASSERT_TRUE(h.Press("SelectButton"));
    EXPECT_EQ(h.Store().GetInt("TotalCoins", -1), 0);
    EXPECT_EQ(h.Store().GetInt("Buy1"), 1);
    // The press that buys also stores the car as selected, although the panel does not change
    // until the next press.
    EXPECT_EQ(h.Store().GetInt("CarSelected", -1), 1);
    EXPECT_EQ(h.TextOf("SelectButtonLabel"), "Select");
    EXPECT_EQ(LabelColour(h), host::Color::Red()) << "a purchase changes the text only";
    EXPECT_EQ(h.TextOf("PriceText"), "");
    EXPECT_TRUE(GarageCar(h, 1).GetComponent<CarData>()->Buyed);
    EXPECT_EQ(h.Panel(), 5) << "buying stays in the garage";
    h.Frame();
    EXPECT_EQ(h.TextOf("CoinsText"), "0");

    // The car is owned now, so the same button takes the select path and leaves panel 5 for panel
    // 2.
    ASSERT_TRUE(h.Press("SelectButton"));
    EXPECT_EQ(h.Panel(), 2);
}

TEST(Garage, APurchaseTheFullDiskCannotKeepTakesNoCoinsAndThePlayerIsTold)
{
    test_support::FaultVfs::Install(); // before the harness opens its store
    MenuHarness h;
    h.OpenGarage();
    EXPECT_EQ(h.TextOf("StoreNoticeText"), "") << "nothing to tell while progress is kept";
    const int price = PriceOf(h, 1);
    // Five coins over the price keep the outcomes apart: a refused purchase leaves price + 5, a
    // completed one leaves 5.
    h.Store().SetInt("TotalCoins", price + 5);
    ASSERT_TRUE(h.Press("NextCarButton"));

    // Armed only after the balance is stored and car 1 is on show, so the fault meets the purchase
    // itself and not the setup.
    test_support::FaultVfs::Arm(h.Store().path().parent_path(), test_support::StoreFault::DiskFull);
    ASSERT_TRUE(h.Press("SelectButton"));
    h.Frame();
    // Lifted before the checks, and so before the second press, which needs a store that can write
    // again.
    test_support::FaultVfs::Disarm();
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), price + 5);
    EXPECT_EQ(h.Store().GetInt("Buy1"), 0);
    EXPECT_EQ(h.TextOf("SelectButtonLabel"), "Buy") << "the car is still for sale";
    EXPECT_FALSE(GarageCar(h, 1).GetComponent<CarData>()->Buyed);
    EXPECT_EQ(h.TextOf("StoreNoticeText"), "Progress cannot be saved: the disk is full.");

    ASSERT_TRUE(h.Press("SelectButton")); // room again: the same press buys it
    h.Frame();
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), 5);
    EXPECT_EQ(h.Store().GetInt("Buy1"), 1);
    EXPECT_EQ(h.TextOf("StoreNoticeText"), "");
}

TEST(Garage, BuyWithoutEnoughCoinsShowsThePopupAndStillPicksTheCar)
{
    MenuHarness h;
    h.OpenGarage();
    const int price = PriceOf(h, 1);
    // One coin short, the closest balance that must still be refused.
    h.Store().SetInt("TotalCoins", price - 1);
    ASSERT_TRUE(h.Press("NextCarButton"));
    ASSERT_TRUE(h.Press("SelectButton"));
    EXPECT_TRUE(h.Shown("NotEnoughCoinsPopup"));
    // The selection is stored even though the purchase was refused; ownership and coins stay as
    // they were.
    EXPECT_EQ(h.Store().GetInt("CarSelected", -1), 1);
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), price - 1);
    EXPECT_FALSE(h.Store().HasKey("Buy1"));
    EXPECT_EQ(h.TextOf("SelectButtonLabel"), "Buy");
    EXPECT_EQ(h.Panel(), 5);

    ASSERT_TRUE(h.Press("PopupOkButton"));
    EXPECT_FALSE(h.Shown("NotEnoughCoinsPopup"));
}

TEST(Garage, ABoughtCarIsStillOwnedAfterTheMenuReloads)
{
    MenuHarness h;
    // Written before the garage opens, so ownership has to come from the stored key and not from a
    // purchase made in this run.
    h.Store().SetInt("Buy3", 1);
    h.OpenGarage();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(h.Press("NextCarButton"));
    EXPECT_EQ(h.TextOf("SelectButtonLabel"), "Select");
    EXPECT_EQ(LabelColour(h), host::Color::Black());
    EXPECT_TRUE(GarageCar(h, 3).GetComponent<CarData>()->Buyed) << "shown as owned sets the flag";
    // Car 4 has no key in the store, so stepping on to it must bring the label back from "Select"
    // to "Buy".
    ASSERT_TRUE(h.Press("NextCarButton"));
    EXPECT_EQ(h.TextOf("SelectButtonLabel"), "Buy");
}

TEST(Garage, BrowsingWrapsAroundAtBothEnds)
{
    MenuHarness h;
    h.OpenGarage();
    const int last = static_cast<int>(h.Menu()->m_Cars.size()) - 1;
    ASSERT_EQ(last, scenes::kCarCount - 1);
    ASSERT_TRUE(h.Press("PrevCarButton"));
    EXPECT_EQ(h.Menu()->m_currentCar, last);
    EXPECT_EQ(ShownCar(h), last);
    ASSERT_TRUE(h.Press("NextCarButton"));
    EXPECT_EQ(h.Menu()->m_currentCar, 0);
    EXPECT_EQ(ShownCar(h), 0);
}

TEST(Garage, PaintButtonsFollowThePaintsOfTheCarOnShow)
{
    MenuHarness h;
    h.OpenGarage();
    const int buttons = static_cast<int>(h.Menu()->btns.size());
    for (int car : {0, 3, 7})
    {
        // Sets the index and refreshes the garage directly, which reaches cars 3 and 7 without
        // stepping through those between.
        h.Menu()->m_currentCar = car;
        h.Menu()->ActivateCar();
        const ChangeTextures& paints = *GarageCar(h, car).GetComponent<ChangeTextures>();
        // With fewer buttons than paints, some paints could not be chosen at all.
        ASSERT_GE(buttons, static_cast<int>(paints.textures.size()));
        for (int i = 0; i < buttons; ++i)
        {
            const std::string name = "PaintButton" + std::to_string(i);
            // Buttons are matched to paints by index: a car with three paints shows PaintButton0
            // to PaintButton2 and hides the rest.
            const bool used = i < static_cast<int>(paints.textures.size());
            EXPECT_EQ(h.Shown(name), used) << "car " << car << " " << name;
            if (used)
            {
                EXPECT_EQ(h.world->Find(name)->GetComponent<host::Image>()->color, paints.clrs[i]);
            }
        }
    }
}

TEST(Garage, APaintIndexBeyondTheCarsPaintsAppliesPaintZero)
{
    MenuHarness h;
    h.OpenGarage();
    const ChangeTextures& paints = *GarageCar(h, 0).GetComponent<ChangeTextures>();
    ASSERT_GE(paints.textures.size(), 2u);
    ASSERT_NE(paints.mat, nullptr);
    ASSERT_TRUE(h.Press("PaintButton1"));
    EXPECT_EQ(paints.mat->MainTexture(), paints.textures[1]);
    // The first index past the end, one far beyond it, and one below zero.
    for (int beyond : {static_cast<int>(paints.textures.size()), 99, -1})
    {
        // Paint 1 goes on first, so that finding paint 0 afterwards proves the bad index applied
        // it; otherwise paint 0 could simply be left from the round before.
        h.Menu()->changeTexture(1);
        h.Menu()->changeTexture(beyond);
        EXPECT_EQ(paints.mat->MainTexture(), paints.textures[0]) << beyond;
    }
}

TEST(Garage, TheChosenPaintIsWornByTheSameCarInTheLevel)
{
    MenuHarness h;
    h.OpenGarage();
    ASSERT_TRUE(h.Press("PaintButton2"));
    // Holding the shared pointer keeps the texture alive across the scene change, so the later
    // comparison is against the very same texture object.
    const std::shared_ptr<host::Texture> chosen = GarageCar(h, 0).GetComponent<ChangeTextures>()->textures[2];

    h.Store().SetInt("LevelSelected", 0);
    h.Store().SetInt("CarSelected", 0);
    ASSERT_TRUE(h.world->LoadSceneNow("MyStuntMobile"));
    h.Frame();
    const host::GameObject* car = h.world->Find("Car0");
    ASSERT_NE(car, nullptr) << "the level spawned car 0";
    const host::GameObject* body = car->FindChild("Body");
    ASSERT_NE(body, nullptr);
    const host::MeshRenderer* renderer = body->GetComponentInChildren<host::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMaterial()->MainTexture(), chosen);
    EXPECT_EQ(renderer->SharedMaterial()->MainColor(), host::Color::White())
        << "the paint is not tinted twice";
}

} // namespace

namespace
{

// Each case starts a new harness, so keys from one do not leak into the next. A balance equal to
// the price shows the notice, one coin less does not, and a million coins over does not once no
// car is left to buy.
TEST(Garage, TheNewCarNoticeShowsWhenTheBalanceAffordsACarNotYetBought)
{
    struct Case
    {
        int coinsOverSecondCar; // the balance against car 1's price
        bool secondBought;      // every other car is bought
        bool shown;
    };
    for (const Case c : {Case{0, false, true}, Case{-1, false, false}, Case{1000000, true, false}})
    {
        MenuHarness h;
        h.OpenMenu();
        // The condition groups as (i != 1 || secondBought) ? 1 : 0. In the first two cases only
        // car 1 stays unbought, so its price alone decides whether the notice shows.
        for (int i = 0; i < static_cast<int>(h.Menu()->m_Cars.size()); ++i)
            h.Store().SetInt("Buy" + std::to_string(i), i != 1 || c.secondBought ? 1 : 0);
        h.Store().SetInt("TotalCoins", PriceOf(h, 1) + c.coinsOverSecondCar);
        ASSERT_TRUE(h.Press("PlayButton"));
        h.Frame();
        EXPECT_EQ(h.Shown("NewCarNotice"), c.shown) << c.coinsOverSecondCar;
        if (c.shown)
        {
            EXPECT_EQ(h.TextOf("NewCarNotice"), "New Car is Available");
        }
    }
}

TEST(Garage, TheLevelLoadingTextCyclesItsColoursWhileTheOverlayIsShown)
{
    MenuHarness h;
    h.OpenMenu();
    const std::string plain = h.TextOf("LevelLoadingText");
    EXPECT_EQ(plain, "Loading level...");
    host::GameObject* text = h.world->Find("LevelLoadingText", true);
    ASSERT_NE(text, nullptr);
    host::GameObject* overlay = text->Parent();
    // The overlay is switched on by hand, so the text can be watched without loading a level.
    overlay->SetActive(true);
    h.RunReal(0.5f);
    const std::string coloured = h.TextOf("LevelLoadingText");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with a colour tag.
    EXPECT_EQ(coloured.rfind("<color=#", 0), 0u) << coloured;
    // The first letter has a tag pair of its own, so the colours are applied letter by letter
    // there and not to the whole line at once.
    EXPECT_NE(coloured.find(">L</color>"), std::string::npos);
}

} // namespace
