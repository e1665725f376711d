
TEST(LabScene, CrowdStepsAllocateNothingCollisionsIncluded)
{
    LabFixture f;
    ASSERT_NE(f.lab, nullptr);
    f.lab->SpawnCrowd(60);
    f.rig.Simulate(2.0f); // the crowd gets going and starts bumping
    const std::uint64_t engineBefore = host::PhysicsEngineAllocationCount();
    const std::uint64_t before = test_support::CountedAllocations();
    test_support::SetAllocationCounting(true);
    int contacts = 0;
    for (int i = 0; i < 150; ++i)
    {
        f.rig.Step();
        std::vector<FollowAI*> drivers;
        test_support::SetAllocationCounting(false); // the test's own bookkeeping is not the game's
        f.rig.World().FindObjectsOfType(drivers);
        for (FollowAI* ai : drivers)
            contacts += ai->GetGameObject().GetComponent<VehicleParent>()->crashing ? 1 : 0;
        test_support::SetAllocationCounting(true);
    }
    test_support::SetAllocationCounting(false);
    EXPECT_EQ(test_support::CountedAllocations() - before, 0u);
    EXPECT_EQ(host::PhysicsEngineAllocationCount() - engineBefore, 0u);
}
