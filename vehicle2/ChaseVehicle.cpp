// ChaseVehicle: building an AI-driven vehicle.
#include "vehicle2/ChaseVehicle.h"

#include "vehicle2/FollowAI.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/StuntDetect.h"
#include "vehicle2/VehicleAssist.h"
#include "vehicle2/VehicleBuilder.h"
#include "vehicle2/VehicleDebug.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

FollowAI& BuildChaseVehicle(host::World& world, const VehicleFile& file, host::Vector3 position, host::Quaternion rotation,
                            host::GameObject* target, const ChaseOptions& options)
{
    VehicleControls controls;
    controls.keyboardAndPad = false;
    controls.damage = !options.crowd;
    controls.tireMarks = !options.crowd;
    controls.lamps = !options.crowd;
    controls.effects = !options.crowd;
    controls.linkage = !options.crowd;
    host::GameObject& root = BuildVehicle(world, file, nullptr, position, rotation, controls);
    root.SetActive(false); // the driver reads its partners when it becomes active
    VehicleParent& vp = *root.GetComponent<VehicleParent>();
    // Separate pedals (the driver brakes and reverses on the brake) and no parking latch, which would
    // hold the hand brake on once the chaser stopped.
    vp.brakeIsReverse = true;
    vp.accelAxisIsBrake = false;
    vp.holdEbrakePark = false;
    VehicleAssist& assist = *root.GetComponent<VehicleAssist>();
    assist.SetEnabled(true);
    assist.autoRollOver = true;
    assist.rollSpeedThreshold = 2.0f;
    assist.rollOverForce = 20.0f;
    assist.rollCheckDistance = 3.0f; // on its roof the root sits a body height above the ground
    if (options.crowd)
    {
        // Background traffic scores no stunts and answers no reset keys (its driver rights it).
        if (StuntDetect* stunts = root.GetComponent<StuntDetect>())
            stunts->SetEnabled(false);
        if (VehicleDebug* debug = root.GetComponent<VehicleDebug>())
            debug->SetEnabled(false);
    }
    FollowAI& ai = root.AddComponent<FollowAI>();
    ai.followDistance = options.followDistance;
    ai.viewBlockMask = 0; // the chaser always knows where its quarry is
    if (target != nullptr)
        ai.target = target->GetHandle();
    root.SetActive(true);
    return ai;
}
