#pragma once
// Input: the one swappable accessor game code reads its controls through. The app installs the rig
// it added to the world; a test installs its own and puts the previous one back. Before anything is
// installed (and after SetInput(nullptr)) it returns an idle rig that is never fed, so reading input
// never needs a null check. Does not own the rig. Main thread only.

namespace host
{

class InputRig;

InputRig* Input();
void SetInput(InputRig* rig);

} // namespace host
