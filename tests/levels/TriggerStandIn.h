#pragma once
// TriggerStandIn: what the level triggers do, done by geometry for a test world whose level content
// carries no trigger components yet: fail zones (reset in the stunt scene, fail in the classic one),
// the finish, coins and checkpoints, reported to the session as the trigger components would. Once
// the real triggers sit on the level content, HasRealTriggers is true and this stays out of the way.

#include "game/LevelManager_734.h"
#include "game/data/LevelFile.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "vehicle/VehicleStandardInput.h"

#include <string>
#include <vector>

namespace levels_test
{

inline bool HasRealTriggers(const host::World& world)
{
    const host::GameObject* finish = nullptr;
    if (const Level* record = LevelManager_734::CurrentLevelRecord())
        if (const host::GameObject* mission = record->MissionObject.Get())
            for (const host::GameObject* child : mission->Children())
                if (child->Name() == "Finish")
                    finish = child;
    (void)world;
    if (finish == nullptr)
        return false;
    std::vector<host::Component*> components;
    finish->GetComponents(components);
    for (const host::Component* c : components)
        if (c->TypeName() == "Detection")
            return true;
    return false;
}

class TriggerStandIn
{
public:
    TriggerStandIn(const game::LevelDefinition& level, bool stuntScene)
        : m_level(level), m_stunt(stuntScene), m_coinTaken(level.coins.size(), false),
          m_checkpointTaken(level.checkpoints.size(), false)
    {
    }

    void Step(host::GameObject& car)
    {
        LevelManager_734* session = LevelManager_734::Instance();
        auto* input = car.GetComponent<Kestrel::VehicleStandardInput>();
        if (session == nullptr || input == nullptr)
            return;
        const host::Vector3 p = car.GetTransform().Position();
        bool inFail = false;
        for (const game::LevelBox& zone : m_level.failZones)
            inFail = inFail || game::BoxContains(zone, p);
        if (inFail && !m_wasInFail)
        {
            if (m_stunt)
                input->m_doReset = true;
            else if (!m_failed)
            {
                m_failed = true;
                session->GameEnded();
            }
        }
        m_wasInFail = inFail;
        if (!m_finished && game::BoxContains(m_level.finish, p))
        {
            m_finished = true;
            session->GameCompleted();
        }
        for (std::size_t i = 0; i < m_level.coins.size(); ++i)
            if (!m_coinTaken[i] && host::Vector3::Distance(m_level.coins[i], p + host::Vector3{0, 0.6f, 0}) < 1.4f)
            {
                m_coinTaken[i] = true;
                session->CoinsAdder();
            }
        for (std::size_t i = 0; i < m_level.checkpoints.size(); ++i)
        {
            const game::LevelCheckpoint& cp = m_level.checkpoints[i];
            if (!m_checkpointTaken[i] && game::BoxContains(cp.volume, p + host::Vector3{0, 0.5f, 0}))
            {
                m_checkpointTaken[i] = true;
                const host::Quaternion rotation = host::Quaternion::Euler(cp.volume.rotation);
                input->m_pos = cp.volume.position + rotation * cp.resetPoint;
                input->m_rot = rotation;
            }
        }
    }

private:
    const game::LevelDefinition& m_level;
    bool m_stunt;
    std::vector<bool> m_coinTaken;
    std::vector<bool> m_checkpointTaken;
    bool m_wasInFail = false;
    bool m_failed = false;
    bool m_finished = false;
};

} // namespace levels_test
