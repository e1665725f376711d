// VehicleTelemetry: the overlay text, its toggle and data modes.
#include "vehicle/VehicleTelemetry.h"

#include "vehicle/VehicleDamage.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/core/text/TextFormat.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/RaycastHit.h"
#include "host/render/Renderer.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/KeyCode.h"
#include "host/ui/Text.h"
#include "vehicle/CommonTools.h"
#include "vehicle/VehicleAudio.h"
#include "vehicle/VehicleController.h"

namespace Kestrel
{

void VehicleTelemetry::OnEnable()
{
    if (target.Get() == nullptr)
        target = host::Handle<VehicleController>(GetGameObject().GetComponent<VehicleController>());
}

// The plate and label are separate objects and LateUpdate stops running once this component is
// disabled, so without this call they would stay on screen with old text.
void VehicleTelemetry::OnDisable()
{
    ShowOverlay(false);
}

void VehicleTelemetry::Update()
{
    // The text is built before the toggle key is read, so a change of data mode shows in the text
    // from the next frame on.
    if (target.Get() != nullptr && show)
        m_telemetryText = DoTelemetry();
    if (target.Get() != nullptr && gizmos)
        DrawGizmos();
    const host::InputRig* input = host::Input();
    if (input != nullptr && input->GetKeyDown(toggleKey))
    {
        // Shift flips the mode without touching show, so the mode can also be changed while the
        // overlay is hidden.
        if (input->GetKey(host::KeyCode::LeftShift) || input->GetKey(host::KeyCode::RightShift))
            dataMode = dataMode == DataMode::GroundMaterial ? DataMode::TireSlipAndForce : DataMode::GroundMaterial;
        else
            show = !show;
    }
}

void VehicleTelemetry::LateUpdate()
{
    // Evaluated after Update has handled the toggle key, so hiding the overlay takes effect in the
    // same frame. Losing the target hides it too, without changing show.
    const bool visible = target.Get() != nullptr && show;
    ShowOverlay(visible);
    if (host::Text* text = label.Get(); visible && text != nullptr)
        text->text = m_telemetryText;
}

// Called every frame from LateUpdate, so each object is switched only when its state differs. The
// two are checked independently because either may be absent.
void VehicleTelemetry::ShowOverlay(bool visible)
{
    if (host::GameObject* plate = box.Get(); plate != nullptr && plate->ActiveSelf() != visible)
        plate->SetActive(visible);
    if (host::Text* text = label.Get(); text != nullptr && text->GetGameObject().ActiveSelf() != visible)
        text->GetGameObject().SetActive(visible);
}

void VehicleTelemetry::DrawGizmos() const
{
    host::Renderer* renderer = GetWorld().GetSystem<host::Renderer>();
    const VehicleController* vehicle = target.Get();
    if (renderer == nullptr || vehicle == nullptr)
        return;
    host::DebugLines& lines = renderer->Lines();
    // Draws three axis-aligned lines through the point, each reaching size both ways: 0.25 gives a
    // mark 0.5 m across.
    auto cross = [&lines](host::Vector3 at, float size, host::Color colour)
    {
        lines.DrawLine(at - host::Vector3{size, 0.0f, 0.0f}, at + host::Vector3{size, 0.0f, 0.0f}, colour);
        lines.DrawLine(at - host::Vector3{0.0f, size, 0.0f}, at + host::Vector3{0.0f, size, 0.0f}, colour);
        lines.DrawLine(at - host::Vector3{0.0f, 0.0f, size}, at + host::Vector3{0.0f, 0.0f, size}, colour);
    };
    if (const host::Rigidbody* body = vehicle->cachedRigidbody())
        cross(body->WorldCenterOfMass(), 0.25f, host::Color::White());
    const host::PhysicsScene* physics = GetWorld().GetSystem<host::PhysicsScene>();
    for (const WheelData& wd : vehicle->wheelData())
    {
        // A wheel in the air has no contact to draw from, and the ray cast below needs both the
        // transform and the collider.
        if (!wd.grounded || wd.transform == nullptr || wd.collider == nullptr)
            continue;
        host::Vector3 at = wd.hit.point;
        if (!gizmosAtPhysicsPos && physics != nullptr)
        {
            const host::Transform& t = wd.transform->GetTransform();
            host::RaycastHit hit;
            // The ray reaches as far as the tire can at full suspension travel: 0.2 m of travel
            // and a 0.3 m radius give 0.5 m. The mask has every bit set except bit 2. On a miss
            // the controller's own hit point is kept.
            if (physics->Raycast(t.Position(), -t.Up(), hit, wd.collider->SuspensionDistance() + wd.collider->Radius(),
                                 ~(1u << 2)))
                at = hit.point;
        }
        const host::Color green{0.2f, 1.0f, 0.2f, 1.0f};
        const host::Color red{1.0f, 0.25f, 0.2f, 1.0f};
        const host::Color cyan{0.2f, 0.9f, 1.0f, 1.0f};
        lines.DrawLine(at, at + wd.hit.normal * CommonTools::Lin2Log(wd.hit.force) * 0.1f, green);
        cross(at, 0.05f, host::Color::White());
        // Tire force and slip are two-component values in the contact plane, y along the wheel's
        // forward direction and x sideways; here they become world vectors.
        const host::Vector3 force = wd.hit.forwardDir * wd.tireForce.y + wd.hit.sidewaysDir * wd.tireForce.x;
        const host::Vector3 slip = wd.hit.forwardDir * wd.tireSlip.y + wd.hit.sidewaysDir * wd.tireSlip.x;
        lines.DrawLine(at, at + CommonTools::Lin2Log(force) * 0.1f, red);
        // Slip is drawn without the 0.1 factor used for the forces, so equal squashed values give
        // a slip line ten times as long.
        lines.DrawLine(at, at + CommonTools::Lin2Log(slip), cyan);
    }
}

// Builds the whole overlay text from the target's current state and returns it without storing it;
// Update keeps the result for LateUpdate. With no target the text is empty.
std::string VehicleTelemetry::DoTelemetry() const
{
    const VehicleController* vehicle = target.Get();
    if (vehicle == nullptr)
        return {};
    const float speed = vehicle->speed();
    // The speed is in m/s and converted for display: 10 m/s also reads 36.0 km/h and 22.4 mph.
    std::string out = host::FormatComposite("V: {0,5:0.0} m/s  {1,5:0.0} km/h {2,5:0.0} mph  {3,5:0.0}º\n\n",
                                            {speed, speed * 3.6f, speed * 2.237f, vehicle->speedAngle()});
    // Filled by GetWheelTelemetry through its reference parameter, so it is complete only after
    // the loop.
    float forceSum = 0.0f;
    for (const WheelData& wd : vehicle->wheelData())
        out += GetWheelTelemetry(wd, forceSum);

    const host::Rigidbody* body = vehicle->cachedRigidbody();
    const float mass = body != nullptr ? body->Mass() : 0.0f;
    // Stands in when the world has no physics scene to ask.
    float gravityY = -9.81f;
    if (const host::PhysicsScene* physics = GetWorld().GetSystem<host::PhysicsScene>())
        gravityY = physics->Gravity().y;
    // The mass that would press on the ground with the summed suspension force: 11772 N at -9.81
    // gives 1200 kg. It should come close to the rigidbody's mass when the car rests level on its
    // wheels, and drops as wheels lift. The sign flip makes downward gravity give a positive mass,
    // and zero gravity gives 0 instead of a division by zero.
    const float perceived = gravityY != 0.0f ? -forceSum / gravityY : 0.0f;
    out += host::FormatComposite("\n     ΣF:{0,6:0.}  Perceived mass:{1,7:0.0}\n                Rigidbody mass:{2,7:0.0}\n",
                                 {forceSum, perceived, mass});

    // Audio and damage are optional components on the car; each adds its line only when present.
    if (const VehicleAudio* audio = vehicle->GetGameObject().GetComponent<VehicleAudio>())
        out += host::FormatComposite("\nAudio gear/rpm:{0,2:0.} {1,5:0.}",
                                     {audio->simulatedGear(), audio->simulatedEngineRpm()});
    if (const VehicleDamage* damage = vehicle->GetGameObject().GetComponent<VehicleDamage>())
        out += host::FormatComposite("\nDamage mesh/collider/node:{0,5:0.00} {1,4:0.00} {2,4:0.00}  {3}",
                                     {damage->meshDamage(), damage->colliderDamage(), damage->nodeDamage(),
                                      damage->isRepairing() ? "REPAIRING" : ""});
    if (!vehicle->debugText.empty())
        out += "\n\n" + vehicle->debugText;
    return out;
}

// Formats one wheel's line and adds its contact force to suspensionForceSum, which the caller must
// start at zero. A wheel off the ground gets a short line and leaves the sum as it was.
std::string VehicleTelemetry::GetWheelTelemetry(const WheelData& wd, float& suspensionForceSum) const
{
    const std::string name = wd.transform != nullptr ? wd.transform->Name() : std::string();
    // Decides the mark after the name: a colon while the collider has positive motor torque, a
    // cross otherwise or when there is no collider.
    const bool awake = wd.collider != nullptr && wd.collider->MotorTorque() > 0.0f;
    std::string out = host::FormatComposite("{0,-10}{1}{2,5:0.} rpm  ",
                                            {name, awake ? ":" : "×", wd.angularVelocity * VehicleController::WToRpm});
    if (!wd.grounded)
    {
        out += "C: 0.--  ";
    }
    else
    {
        out += host::FormatComposite("C:{0,5:0.00}  ", {wd.suspensionCompression});
        if (dataMode == DataMode::TireSlipAndForce)
        {
            out += host::FormatComposite("F:{0,5:0.}  ", {wd.downforce});
            out += host::FormatComposite("Sx:{0,6:0.00} Sy:{1,6:0.00} ", {wd.tireSlip.x, wd.tireSlip.y});
            out += host::FormatComposite("Fx:{0,5:0.} Fy:{1,5:0.}  ", {wd.tireForce.x, wd.tireForce.y});
        }
        else
        {
            out += host::FormatComposite("F:{0,4:0.0} %  ", {wd.downforceRatio});
            out += host::FormatComposite("Slip:{0,4:0.0}  ", {wd.combinedTireSlip});
            if (const GroundMaterial* ground = wd.groundMaterial)
            {
                const host::PhysicsMaterial* material = ground->surfaceMaterial.get();
                // A surface material that is missing or unnamed prints as "no mat" in brackets
                // while grip and drag still show; without any ground material the words stand
                // alone.
                out += host::FormatComposite("Grip:{0,4:0.0} Drag:{1,4:0.0}  [{2}]",
                                             {ground->grip, ground->drag,
                                              material != nullptr && !material->name.empty() ? std::string_view(material->name)
                                                                                 : std::string_view("no mat")});
            }
            else
            {
                out += "no mat";
            }
        }
        // Sums the contact's own force, not the downforce value printed above, so the total can
        // differ from the sum of the displayed F figures.
        suspensionForceSum += wd.hit.force;
    }
    return out + "\n";
}

} // namespace Kestrel
