// CamChanger: the fixed view of a camera zone.
#include "game/CamChanger.h"

#include "game/LevelTriggerRules.h"

#include "host/core/GameObject.h"
#include "host/physics/Collider.h"

void CamChanger::Start()
{
    // Calling an empty std::function throws, hence the test. The lookup runs once, so a camera
    // input that appears later is not picked up.
    if (findCameraInput)
        m_BCI = host::Handle<host::Component>(findCameraInput(GetWorld()));
}

void CamChanger::OnTriggerEnter(host::Collider& other)
{
    // The root's layer decides, whatever layer the touching child collider has.
    const host::GameObject* root = other.GetGameObject().Root();
    if (root == nullptr || root->Layer() != game::triggers::kSecondFamilyLayer)
        return;
    host::Component* input = m_BCI.Get();
    if (input != nullptr && showFixedAngle)
        showFixedAngle(*input, kBackRight, kFollowDistance);
}
