#pragma once
// TowHitch: the ball joint on a towed vehicle of the second family (a trailer) that holds its tongue
// (anchor, trailer space) at the towing vehicle's hitch (connectedAnchor, towing-vehicle space) and
// lets it turn freely. The towing VehicleParent places the trailer and connects it at activation.

#include "host/physics/Joint.h"

class TowHitch final : public host::JointOf<TowHitch>
{
public:
    TowHitch() : JointOf(host::JointType::Spherical) { SetAutoConfigureConnectedAnchor(false); }
};
