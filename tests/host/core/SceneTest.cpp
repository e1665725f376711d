/*
 * Loads and unloads scenes of a small catalogue and checks which objects outlive each change. The
 * fixture fills the catalogue with builder functions and hands it to the world; the tests then
 * request scenes by name or build index and run a frame so that the queued change takes effect.
 * Handles show whether an old object is really gone, since a lookup by name could find its
 * replacement.
 */
#include "host/core/World.h"

#include <gtest/gtest.h>

namespace
{

// Reports its own destruction through a counter that the test owns; with a null pointer it reports
// nothing.
class Marker : public host::ComponentOf<Marker>
{
public:
    int* destroyCounter = nullptr;
    void OnDestroy() override
    {
        if (destroyCounter)
            ++*destroyCounter;
    }
};

class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue.Add("Splash", 0, [](host::World& w) { w.CreateObject("splash-root"); });
        catalogue.Add("Menu", 1, [](host::World& w) {
            host::GameObject& root = w.CreateObject("menu-root");
            w.CreateObject("menu-child", &root);
        });
        catalogue.Add("Overlay", 7, [](host::World& w) { w.CreateObject("overlay-root"); });
        world.SetCatalogue(&catalogue);
    }
    int destroyedCount = 0; // declared before the world, which reports to it when it ends
    // Also declared before the world, which receives its address, so it is destroyed after the
    // world.
    host::SceneCatalogue catalogue;
    host::World world;
};

TEST_F(SceneTest, SingleLoadReplacesScenesAtEndOfFrameKeepingSurvivors)
{
    ASSERT_TRUE(world.LoadSceneNow("Splash"));
    host::GameObject* splashRoot = world.Find("splash-root");
    ASSERT_NE(splashRoot, nullptr);
    // A handle turns false when its object is destroyed, where the raw pointer would dangle.
    host::Handle<host::GameObject> splashHandle(splashRoot);
    host::GameObject& survivor = world.CreateObject("loader");
    survivor.AddComponent<Marker>().destroyCounter = &destroyedCount;
    world.DontDestroyOnLoad(survivor);

    ASSERT_TRUE(world.LoadScene(1));
    EXPECT_EQ(world.ActiveScene()->name, "Splash") << "a load waits for the end of the frame";
    world.RunFrame(0.02f);
    EXPECT_EQ(world.ActiveScene()->name, "Menu");
    EXPECT_EQ(world.ActiveScene()->buildIndex, 1);
    EXPECT_FALSE(splashHandle);
    EXPECT_NE(world.Find("menu-child"), nullptr);
    EXPECT_NE(world.Find("loader"), nullptr);
    EXPECT_EQ(destroyedCount, 0);
    // The survivor is still alive, yet the place that holds it does not count as a loaded scene.
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
}

TEST_F(SceneTest, AdditiveLoadAndUnload)
{
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    ASSERT_TRUE(world.LoadScene("Overlay", host::LoadSceneMode::Additive));
    world.RunFrame(0.02f);
    EXPECT_EQ(world.LoadedScenes().size(), 2u);
    EXPECT_EQ(world.ActiveScene()->name, "Menu") << "an additive load keeps the active scene";
    host::Handle<host::GameObject> overlay(world.Find("overlay-root"));
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->GetScene()->name, "Overlay");

    ASSERT_TRUE(world.UnloadScene("Overlay"));
    world.RunFrame(0.02f);
    EXPECT_FALSE(overlay);
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
    EXPECT_NE(world.Find("menu-root"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreRefused)
{
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_FALSE(world.LoadScene(42));
    // "Menu" is in the catalogue but has not been loaded, so there is nothing to unload.
    EXPECT_FALSE(world.UnloadScene("Menu"));
    // Names and build indices must both be unique: here the name is taken, in the next line index
    // 1 is.
    EXPECT_FALSE(catalogue.Add("Menu", 9, {}));
    EXPECT_FALSE(catalogue.Add("Other", 1, {}));
}

TEST_F(SceneTest, ReloadingTheActiveSceneGivesFreshObjects)
{
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    host::Handle<host::GameObject> first(world.Find("menu-root"));
    // The scene replaces itself, so the old root's handle must turn false although a new
    // "menu-root" exists.
    world.LoadScene(world.ActiveScene()->buildIndex);
    world.RunFrame(0.02f);
    EXPECT_FALSE(first);
    EXPECT_NE(world.Find("menu-root"), nullptr);
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
}

} // namespace
