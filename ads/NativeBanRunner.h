#pragma once
// NativeBanRunner: what the reader asks of the splash controller once the online configuration is
// complete: show the panel that waits for it.
//
// The splash controller on the object tagged "Player" implements this next to being a component; the
// reader finds it there by a cross cast (GameObject::GetComponent<NativeBanRunner>). No object, or one
// without it, and the call is skipped. Main thread only.

namespace ads
{

class NativeBanRunner
{
public:
    virtual void On_NativeBanRun() = 0;

protected:
    ~NativeBanRunner() = default;
};

} // namespace ads
