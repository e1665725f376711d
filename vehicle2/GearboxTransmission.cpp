// GearboxTransmission: gear selection, shifting and the drive through the current gear.
#include "vehicle2/GearboxTransmission.h"

#include "vehicle2/DriveForce.h"
#include "vehicle2/FamilyMath.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/World.h"

using family::Abs;

// Passes the engine's drive on through the current gear, with rpm divided and torque multiplied by
// its ratio, or cuts it in neutral and during a shift. Awake makes sure there is at least one
// gear, which ClampGear and the indexing by currentGear rely on. A fixed step runs down the shift
// timer, picks the neighbouring gears, writes the output drive and only then lets AutoShift
// choose, so a new gear counts from the next step. Manual shifts come from the frame step and
// share Shift and shiftTime.
int GearboxTransmission::ClampGear(int g) const
{
    return host::Mathf::Clamp(g, 0, static_cast<int>(gears.size()) - 1);
}

void GearboxTransmission::Awake()
{
    Transmission::Awake();
    if (gears.empty())
    {
        // A gearbox without gears is neutral for good.
        gears.push_back(Gear{});
        family::WarnOnce(m_warnedNoGears,
                         GetGameObject().Name() + ": gearbox without gears; it stays in neutral");
    }
    currentGear = ClampGear(startGear);
    GetFirstGear();
}

// Drive starts in the gear after the first neutral: ratios -3, 0, 3, 2 give index 2. If neutral is
// last the index lies past the end, and ShiftToGear clamps it.
void GearboxTransmission::GetFirstGear()
{
    for (std::size_t i = 0; i < gears.size(); ++i)
        if (gears[i].ratio == 0.0f)
        {
            firstGear = static_cast<int>(i) + 1;
            return;
        }
    // No neutral: the first forward gear (not index 0, which may be reverse) is where drive starts.
    firstGear = 0;
    for (std::size_t i = 0; i < gears.size(); ++i)
        if (gears[i].ratio > 0.0f)
        {
            firstGear = static_cast<int>(i);
            return;
        }
}

// Moves by dir, which must be 1 or -1, and passes over inner neutrals when they are skipped: with
// ratios -3, 0, 3, going down from index 2 lands on 0. A neutral at either end of the list stops
// the walk. The delay starts even if clamping leaves the gear unchanged.
void GearboxTransmission::Shift(int dir)
{
    if (health <= 0.0f)
        return;
    shiftTime = shiftDelay;
    currentGear += dir;
    const int last = static_cast<int>(gears.size()) - 1;
    while ((skipNeutral || automatic) &&
           gears[static_cast<std::size_t>(ClampGear(currentGear))].ratio == 0.0f && currentGear != 0 &&
           currentGear != last && currentGear > 0 && currentGear < last)
        currentGear += dir;
    currentGear = ClampGear(currentGear);
}

void GearboxTransmission::ShiftToGear(int gear)
{
    if (health <= 0.0f)
        return;
    shiftTime = shiftDelay;
    currentGear = ClampGear(gear);
}

// Gives each gear an rpm range that overlaps its neighbour's. With a top of 8000 and ratios 0, 4,
// 2, the gear of ratio 4 gets 0 to 2000 and the one of ratio 2 gets 1000 to 4000, where 1000 is
// 2000 less half the 2000 between the two tops. Halving then leaves 0 to 1000 and 500 to 2000.
void GearboxTransmission::CalculateRpmRanges()
{
    if (!autoCalculateRpmRanges)
        return;
    const float r = maxRPM * 1000.0f;
    const int count = static_cast<int>(gears.size());
    for (int i = 0; i < count; ++i)
    {
        Gear& g = gears[static_cast<std::size_t>(i)];
        const Gear& p = gears[static_cast<std::size_t>(ClampGear(i - 1))];
        const Gear& q = gears[static_cast<std::size_t>(ClampGear(i + 1))];
        if (g.ratio > 0.0f)
        {
            g.maxRPM = r / g.ratio;
            g.minRPM = p.ratio == 0.0f ? 0.0f : r / p.ratio - 0.5f * (g.maxRPM - r / p.ratio);
        }
        else if (g.ratio < 0.0f)
        {
            // Reverse ranges are negative, so minRPM is the fast end: ratio -4 gives -2000 before
            // halving.
            g.minRPM = r / g.ratio;
            g.maxRPM = q.ratio == 0.0f ? 0.0f : r / q.ratio + 0.5f * (r / q.ratio - g.minRPM);
        }
        else
        {
            g.minRPM = 0.0f;
            g.maxRPM = 0.0f;
        }
        g.minRPM *= 0.5f;
        g.maxRPM *= 0.5f;
    }
}

void GearboxTransmission::Update()
{
    if (automatic || vp == nullptr)
        return;
    const int last = static_cast<int>(gears.size()) - 1;
    // The index tests keep a press at either end of the list from starting a shift delay for
    // nothing.
    if (vp->upshiftPressed && currentGear < last)
        Shift(1);
    if (vp->downshiftPressed && currentGear >= 1)
        Shift(-1);
}

// Finds the gear Shift would reach, by the same neutral rule but without changing anything; at an
// end of the list that is the current gear itself.
int GearboxTransmission::Neighbour(int dir) const
{
    const int last = static_cast<int>(gears.size()) - 1;
    int g = ClampGear(currentGear + dir);
    while ((skipNeutral || automatic) && gears[static_cast<std::size_t>(g)].ratio == 0.0f && g > 0 &&
           g < last)
        g += dir;
    return ClampGear(g);
}

void GearboxTransmission::FixedUpdate()
{
    if (vp == nullptr || targetDrive == nullptr)
        return;
    health = family::Clamp01(health);
    // At time scale 1 a delay of 10 cuts the drive for about ten steps.
    shiftTime = host::Mathf::Max(0.0f, shiftTime - m_time->timeScale);
    curGearRatio = gears[static_cast<std::size_t>(currentGear)].ratio;
    // Engine-side rpm; neutral has no ratio to turn wheel rpm back into engine rpm.
    const float engineRpm = curGearRatio != 0.0f ? targetDrive->feedbackRPM / Abs(curGearRatio) : 0.0f;
    upperGear = gears[static_cast<std::size_t>(Neighbour(1))];
    lowerGear = gears[static_cast<std::size_t>(Neighbour(-1))];
    // A maxRPM of -1 means the top speed must be read again. upperGear and lowerGear are copies,
    // so they are taken once more after the ranges change.
    if (maxRPM == -1.0f)
    {
        const auto& keys = targetDrive->curve.Keys();
        maxRPM = keys.empty() ? 0.0f : keys.back().time;
        CalculateRpmRanges();
        upperGear = gears[static_cast<std::size_t>(Neighbour(1))];
        lowerGear = gears[static_cast<std::size_t>(Neighbour(-1))];
    }
    DriveForce& out = *newDrive;
    // The copy comes first because the lines below overwrite its rpm and torque.
    out.SetDrive(*targetDrive);
    if (curGearRatio == 0.0f || shiftTime > 0.0f)
    {
        out.rpm = 0.0f;
        out.torque = 0.0f;
    }
    else
    {
        // Skid steer stays in one gear, so the pedals set the direction: brake without throttle
        // under brakeIsReverse turns the rpm negative.
        if (automatic && skidSteerDrive)
        {
            const float b = vp->brakeIsReverse ? vp->brakeInput * (1.0f - vp->burnout) : 0.0f;
            out.rpm = Abs(targetDrive->rpm) * family::Sign(vp->accelInput - b) / curGearRatio;
        }
        else
            out.rpm = targetDrive->rpm / curGearRatio;
        // The torque takes the ratio's size only; the direction is carried by the sign of the rpm.
        out.torque = Abs(curGearRatio) * targetDrive->torque *
                     (legacyTorqueMultiplier ? targetDrive->curve.Evaluate(engineRpm * 0.001f) : 1.0f);
    }
    const Gear& cur = gears[static_cast<std::size_t>(currentGear)];
    // These are the overlaps with the gears above and below; in the example ranges of 0 to 1000
    // and 500 to 2000 the overlap is 500.
    upshiftDifference = cur.maxRPM - upperGear.minRPM;
    downshiftDifference = lowerGear.maxRPM - cur.minRPM;
    // Waiting for the timer to reach 0 keeps a second automatic shift from starting during the
    // first.
    if (automatic && shiftTime == 0.0f && vp->groundedWheels > 0)
        AutoShift(engineRpm);
    SetOutputDrives(curGearRatio);
}

void GearboxTransmission::AutoShift(float engineRpm)
{
    const float fwd = vp->localVelocity.z;
    if (skidSteerDrive || vp->burnout != 0.0f)
    {
        if (currentGear != firstGear)
            ShiftToGear(firstGear);
        return;
    }
    const bool brakingToReverse = vp->brakeInput > 0.0f && vp->brakeIsReverse;
    // Standing still without a pedal pressed keeps the gear as it is.
    if (!(Abs(fwd) > 1.0f || vp->accelInput > 0.0f || brakingToReverse))
        return;
    const int last = static_cast<int>(gears.size()) - 1;
    if (currentGear < last)
    {
        // The threshold places the shift point inside the overlap: 0.8 in the example gives 500 +
        // 400 = 900 rpm. In reverse it is capped at 1, the end of the current range.
        const float t = curGearRatio < 0.0f ? host::Mathf::Min(1.0f, shiftThreshold) : shiftThreshold;
        // The second way up leaves reverse or neutral for a forward gear whatever the rpm.
        const bool wantUp = engineRpm >= upperGear.minRPM + upshiftDifference * t ||
                            (curGearRatio <= 0.0f && upperGear.ratio > 0.0f &&
                             (!vp->reversing || (vp->accelInput > 0.0f && fwd > curGearRatio * 10.0f)));
        // Braking into reverse must not be undone by an upshift to neutral or forward, nor may
        // rolling back without throttle cause one.
        const bool blocked =
            (brakingToReverse && upperGear.ratio >= 0.0f) || (fwd < 0.0f && vp->accelInput <= 0.0f);
        if (wantUp && !blocked)
        {
            Shift(1);
            // Leaving here keeps it to one shift a step, as the ratios and overlaps below still
            // belong to the old gear.
            return;
        }
    }
    if (currentGear >= 1)
    {
        // With the same threshold of 0.8 the downshift point is 1000 - 400 = 600 rpm.
        const bool wantDown =
            engineRpm <= lowerGear.maxRPM - downshiftDifference * shiftThreshold ||
            (curGearRatio >= 0.0f && lowerGear.ratio < 0.0f &&
             (vp->reversing || (fwd < curGearRatio * 10.0f && (vp->accelInput < 0.0f || brakingToReverse))));
        const bool intoReverseOrNeutral = lowerGear.ratio <= 0.0f;
        // Throttle, or a forward speed of 1 or more, keeps the box from dropping into neutral or
        // reverse.
        const bool blocked = intoReverseOrNeutral && (vp->accelInput > 0.0f || fwd >= 1.0f);
        if (wantDown && !blocked)
            Shift(-1);
    }
}
