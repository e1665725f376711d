#pragma once
// TireModel: the pure arithmetic of the player car's tire and drive model: front/rear balance,
// the drive-force-versus-speed curve, the minimum-slip rule, the combined slip and the steering
// angle. The VehicleController calls these with its own settings and state; they are separate so
// the numbers can be checked without a physics world. Pure functions, no allocation.
// Forces in N, speeds and slips in m/s, angles in degrees.

#include "host/core/math/Vector2.h"
#include "vehicle/BiasLerpContext.h"

namespace Kestrel::TireModel
{

// 2 * value * (bias * r + (1 - bias) * (1 - r)); r = 1 front, 0 rear. Bias 0.5 gives every wheel value.
float GetBalancedValue(float value, float bias, float positionRatio);
// value * (clamp01(2 * bias) * r + clamp01(2 * (1 - bias)) * (1 - r)): the end the bias favours keeps
// the full value, the other end ramps down to 0 at bias 0 or 1.
float GetRampBalancedValue(float value, float bias, float positionRatio);

// What ComputeDriveForce needs from the controller.
struct DriveCurve
{
    float speed = 0.0f;             // signed forward speed of the car (m/s)
    float maxSpeedForward = 27.78f; // (m/s)
    float maxSpeedReverse = 12.0f;  // (m/s)
    float forceCurveShape = 0.5f;   // bias of the force curve
};

// Drive force (N) for a demand (N, signed) limited to maxForce (N): below top speed the limit follows
// the bias curve from full at standstill to zero at top speed (a demand against the motion passes
// unshaped); at or above top speed a retarding force grows to maxForce at twice the top speed.
float ComputeDriveForce(float demand, float maxForce, const DriveCurve& curve, BiasLerpContext& context);

// Minimum forward slip (m/s) of a braking wheel: |force * slipX| / fmax clamped to
// [0, max(|vy * brakeRatio|, brakeSlip)]. fmax = 0 gives the upper bound, or 0 when force * slipX is 0.
float MinimumBrakeSlip(float force, float slipX, float fmax, float vy, float brakeRatio, float brakeSlip);
// Minimum forward slip (m/s) of a driving wheel: min(|force * slipX| / fmax, slipLimit), at least 0.1
// while any force is demanded. fmax = 0 gives slipLimit (then at least 0.1).
float MinimumDriveSlip(float force, float slipX, float fmax, float slipLimit);

// Slip magnitude (m/s) weighting the sideways slip by how sideways the wheel moves.
float ComputeCombinedSlip(host::Vector2 localVelocity, host::Vector2 tireSlip);

struct SteerSettings
{
    float maxSteerAngle = 35.0f; // (degrees)
    bool steeringLimit = false;
    float steeringLimitRatio = 0.5f;
    bool steeringAssist = true;
    float steeringAssistRatio = 0.5f;
};

// Steering angle (degrees) for steerInput (-1..1) at the car's forward speed (m/s) and speed angle
// (degrees): the optional speed limit on the angle, then the assist that turns into a slide.
float ComputeSteerAngle(const SteerSettings& settings, float steerInput, float speed, float speedAngle);

} // namespace Kestrel::TireModel
