/*
 * Turns wheel and car state into balance shares, drive force, slip values and a steering angle.
 * The functions do not call one another; each works from its arguments alone, except that
 * ComputeDriveForce also hands the caller's bias context to the curve evaluation. Much of the
 * branching keeps zero loads, zero speeds and the range limits well defined.
 */
#include "vehicle/TireModel.h"

#include "host/core/math/Mathf.h"
#include "vehicle/CommonTools.h"

#include <cmath>

namespace Kestrel::TireModel
{

namespace Mathf = host::Mathf;

// With bias 0.6 the front gets 1.2 times the value and the rear 0.8, so the two ends always add up
// to twice the value.
float GetBalancedValue(float value, float bias, float positionRatio)
{
    return 2.0f * value * (bias * positionRatio + (1.0f - bias) * (1.0f - positionRatio));
}

// With bias 0.6 the front factor 1.2 is clamped to 1 and the rear gets 0.8: no wheel exceeds the
// full value.
float GetRampBalancedValue(float value, float bias, float positionRatio)
{
    return value * (Mathf::Clamp01(2.0f * bias) * positionRatio +
                    Mathf::Clamp01(2.0f * (1.0f - bias)) * (1.0f - positionRatio));
}

float ComputeDriveForce(float demand, float maxForce, const DriveCurve& curve, BiasLerpContext& context)
{
    const float speed = curve.speed;
    const float top = speed < 0.0f ? curve.maxSpeedReverse : curve.maxSpeedForward;
    const float a = Mathf::Abs(speed);
    const bool opposes = (demand > 0.0f && speed < 0.0f) || (demand < 0.0f && speed > 0.0f);

    if (a < top)
    {
        if (opposes)
            return Mathf::Clamp(demand, -maxForce, maxForce);
        const float limit =
            maxForce * CommonTools::BiasedLerp(1.0f - a / top, curve.forceCurveShape, context);
        return Mathf::Clamp(demand, -limit, limit);
    }

    // Past top speed the engine holds the car back, reaching maxForce at twice the top speed.
    const float over = Mathf::Max(1.0f - a / top, -1.0f) * maxForce * Mathf::Sign(speed);
    // With a top speed of 20 and a speed of 25, over is -0.25 * maxForce. An opposing demand adds
    // to it within maxForce; a demand along the motion is ignored.
    if (opposes)
        return Mathf::Clamp(over + demand, -maxForce, maxForce);
    return over;
}

float MinimumBrakeSlip(float force, float slipX, float fmax, float vy, float brakeRatio, float brakeSlip)
{
    const float upper = Mathf::Max(Mathf::Abs(vy * brakeRatio), brakeSlip);
    const float load = Mathf::Abs(force * slipX);
    // Without grip the quotient is undefined, so any load takes the upper bound.
    if (fmax == 0.0f)
        return load != 0.0f ? upper : 0.0f;
    return Mathf::Clamp(load / fmax, 0.0f, upper);
}

float MinimumDriveSlip(float force, float slipX, float fmax, float slipLimit)
{
    float m = fmax == 0.0f ? slipLimit : Mathf::Min(Mathf::Abs(force * slipX) / fmax, slipLimit);
    // The floor comes after the cap, so it wins even over a slipLimit below 0.1.
    if (m < 0.1f && force != 0.0f)
        m = 0.1f;
    return m;
}

float ComputeCombinedSlip(host::Vector2 localVelocity, host::Vector2 tireSlip)
{
    const float speed = localVelocity.Magnitude();
    // Near standstill the direction of motion is undefined, so the plain magnitude is used.
    // Otherwise velocity (3, 4) with slip (3, 1) weights the sideways part to 1.8 and gives about
    // 2.06.
    if (speed > 0.01f)
    {
        const float sideways = tireSlip.x * localVelocity.x / speed;
        return Mathf::Sqrt(sideways * sideways + tireSlip.y * tireSlip.y);
    }
    return tireSlip.Magnitude();
}

float ComputeSteerAngle(const SteerSettings& settings, float steerInput, float speed, float speedAngle)
{
    float angle = settings.maxSteerAngle * steerInput;
    // Rises from 0 at 0.1 m/s to 1 at 3 m/s, and stays 0 in reverse, which also switches the
    // assist off there.
    const float f = Mathf::InverseLerp(0.1f, 3.0f, speed);

    if (settings.steeringLimit)
    {
        // Standing still the denominator is +0: 3 / +0 is +inf, which clamps to 1, i.e. 90 degrees, so
        // a parked car can turn its wheels fully. Backwards it is -0 and the limit falls back to the
        // slide angle.
        const float denominator = f * speed * settings.steeringLimitRatio;
        // At 12 m/s with ratio 0.5 this is asin(3 / 6), or 30 degrees. A larger slide angle raises
        // the limit, so the driver can still countersteer.
        const float gripAngle = std::asin(Mathf::Clamp01(3.0f / denominator)) * Mathf::Rad2Deg;
        const float limit = Mathf::Min(settings.maxSteerAngle, Mathf::Max(gripAngle, Mathf::Abs(speedAngle)));
        angle = Mathf::Clamp(angle, -limit, limit);
    }

    float assist = 0.0f;
    // The last factor fades the assist in between 2 and 3 degrees, so small angles do not disturb
    // straight driving.
    if (settings.steeringAssist)
        assist = f * (speedAngle * settings.steeringAssistRatio) *
                 Mathf::InverseLerp(2.0f, 3.0f, Mathf::Abs(speedAngle));

    // The assist may pass the speed limit above, but not the maximum angle.
    return Mathf::Clamp(angle + assist, -settings.maxSteerAngle, settings.maxSteerAngle);
}

} // namespace Kestrel::TireModel
