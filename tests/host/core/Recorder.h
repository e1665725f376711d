#pragma once
// Test component that writes every lifecycle callback it receives into a shared journal.

#include "host/core/GameObject.h"

#include <string>
#include <vector>

namespace test
{

using Journal = std::vector<std::string>;

class Recorder : public host::ComponentOf<Recorder>
{
public:
    Journal* journal = nullptr;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what)
    {
        if (journal != nullptr)
            journal->push_back(label + ":" + what);
    }
};

// Attaches a recorder writing to journal; the AddComponent runs Awake at once on an active
// object, so the journal is set through a constructor-time static.
inline Recorder& AddRecorder(host::GameObject& object, Journal& journal, std::string label)
{
    // An inactive holder keeps Awake from running before the journal is set.
    const bool wasActive = object.ActiveSelf();
    object.SetActive(false);
    Recorder& recorder = object.AddComponent<Recorder>();
    recorder.journal = &journal;
    recorder.label = std::move(label);
    object.SetActive(wasActive);
    return recorder;
}

} // namespace test
