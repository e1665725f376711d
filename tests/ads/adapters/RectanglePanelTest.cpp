// The medium-rectangle panels: what shows while their panel is open, the placeholder, the fallback
// from the "fb" rectangle to the "admob" one, and the top banner stepping aside.
#include "dispatch/DispatchHarness.h"

#include "ads/adapters/RectanglePanels.h"

namespace dispatch_test
{
namespace
{
using ads::AdSlot;

// Opens and closes a panel that carries one rectangle component and checks which ad slots the
// simulated networks then display. Each test picks the "fb" fill rate, adds its component to the
// still closed panel and toggles it, with three frames after each toggle for requests and their
// results to arrive. An "admob" rectangle is only requested in the first opening and displayed in
// the second, so those tests open twice, while a filled "fb" one appears in the first.
struct PanelFixture
{
    explicit PanelFixture(ads::SimulatedAdSettings settings) : h(std::move(settings))
    {
        // Permissions and ad ids are set before the dispatcher is created, so they are in place
        // when it starts.
        h.AllowAll();
        h.reader->AdmobRec = "admob-rect";
        h.reader->Admobbanner = "admob-banner";
        h.reader->FB_BannerRecId = "fb-rect";
        h.CreateDispatcher();
        h.Frames(3);
        panel = &h.world->CreateObject("Panel");
        // Closed before a component is added, so the first Open is also the first activation the
        // component sees.
        panel->SetActive(false);
        placeholder = &h.world->CreateObject("Adicon", panel);
    }
    template <class T> T& Add()
    {
        T& component = panel->AddComponent<T>();
        // The branch is discarded at compile time for AdmobNativeController, which therefore needs
        // no Adicon member; another type passed here must have one.
        if constexpr (!std::is_same_v<T, AdmobNativeController>)
            component.Adicon = placeholder->GetHandle();
        return component;
    }
    void Open()
    {
        panel->SetActive(true);
        h.Frames(3);
    }
    void Close()
    {
        panel->SetActive(false);
        h.Frames(3);
    }
    bool Shown(const char* token, AdSlot slot) { return h.Network(token).Displayed(slot); }

    DispatchHarness h;
    host::GameObject* panel = nullptr;
    host::GameObject* placeholder = nullptr;
};

ads::SimulatedAdSettings FbFill(float fill)
{
    ads::SimulatedAdSettings settings = Fill(1.0f);
    // Only "fb" is overridden, so with 0 the "admob" network keeps the fill of 1 that the fallback
    // tests depend on.
    settings.Find("fb")->fillRate = fill;
    return settings;
}

TEST(RectanglePanels, AdmobRectangleShowsFromTheSecondOpening)
{
    PanelFixture f(FbFill(0.0f)); // no "fb" banner: the "admob" banner is on
    ASSERT_TRUE(f.Shown("admob", AdSlot::Banner));
    f.Add<AdsFBNativeADs>();
    f.Open();
    EXPECT_TRUE(f.placeholder->ActiveSelf()) << "the rectangle was not loaded yet: the placeholder stays";
    EXPECT_FALSE(f.Shown("admob", AdSlot::Rectangle));
    EXPECT_EQ(f.h.Loads("admob", AdSlot::Rectangle), 1);
    f.Close();
    EXPECT_FALSE(f.placeholder->ActiveSelf());
    f.Open();
    EXPECT_FALSE(f.placeholder->ActiveSelf());
    EXPECT_TRUE(f.Shown("admob", AdSlot::Rectangle));
    EXPECT_FALSE(f.Shown("admob", AdSlot::Banner)) << "the top banner steps aside";
    f.Close();
    EXPECT_FALSE(f.Shown("admob", AdSlot::Rectangle));
    EXPECT_TRUE(f.Shown("admob", AdSlot::Banner));
}

TEST(RectanglePanels, FbRectangleInPlaceOfThePlaceholder)
{
    PanelFixture f(FbFill(1.0f));
    f.Add<Ads_BanNativeAds>();
    f.Open();
    EXPECT_TRUE(f.h.log.Contains("printfb-rect"));
    EXPECT_TRUE(f.Shown("fb", AdSlot::Rectangle));
    EXPECT_FALSE(f.placeholder->ActiveSelf());
    f.Close();
    EXPECT_FALSE(f.Shown("fb", AdSlot::Rectangle));
}

TEST(RectanglePanels, FailingFbRectangleFallsBackToAdmob)
{
    PanelFixture f(FbFill(0.0f));
    f.Add<Ads_BanNativeAds>();
    f.Open();
    EXPECT_TRUE(f.h.log.Contains("BanMedium fb failed to load with error: code 3: No fill"));
    EXPECT_TRUE(f.placeholder->ActiveSelf()) << "the admob rectangle was only asked for";
    // One "admob" load shows that the "fb" failure was answered with a single request, whose
    // rectangle the next opening displays.
    EXPECT_EQ(f.h.Loads("admob", AdSlot::Rectangle), 1);
    f.Close();
    f.Open();
    EXPECT_FALSE(f.placeholder->ActiveSelf());
    EXPECT_TRUE(f.Shown("admob", AdSlot::Rectangle));
    EXPECT_FALSE(f.Shown("admob", AdSlot::Banner));
    f.Close();
    EXPECT_FALSE(f.Shown("admob", AdSlot::Rectangle));
    EXPECT_TRUE(f.Shown("admob", AdSlot::Banner));
}

TEST(RectanglePanels, AdmobControllerRequestsThenShowsAndHides)
{
    PanelFixture f(FbFill(1.0f));
    f.Add<AdmobNativeController>();
    f.Open();
    EXPECT_FALSE(f.Shown("admob", AdSlot::Rectangle));
    f.Close();
    f.Open();
    EXPECT_TRUE(f.Shown("admob", AdSlot::Rectangle));
    f.Close();
    EXPECT_FALSE(f.Shown("admob", AdSlot::Rectangle));
}

TEST(RectanglePanels, NothingWhileEveryAdIsOff)
{
    PanelFixture f(FbFill(1.0f));
    // Set after the dispatcher exists but before the panel opens. As "fb" would fill each request,
    // the zero loads below come from this switch and not from a failed fill.
    f.h.reader->Check_AllOff = true;
    f.Add<Ads_BanNativeAds>();
    f.Open();
    EXPECT_EQ(f.h.Loads("fb", AdSlot::Rectangle), 0);
    EXPECT_TRUE(f.placeholder->ActiveSelf());
}

} // namespace
} // namespace dispatch_test
