#pragma once
// SuspensionTraction: the visible suspension rods and springs between a car's body and its wheel
// carriers. Each pair has two end objects; every frame the stretched pairs scale end 1 along its z
// (length) axis by the mounts' distance over the distance they had at start (x and y stay 1), and
// after all motion each pair with both ends turns end 1 to face end 2 and end 2 to face end 1,
// each keeping its own up direction. A car uses the pairs it has (a pair with no end is not there);
// a stretched pair with one end missing or a rest length of 0 (coinciding mounts) stays unstretched,
// with one warning for the car. On the car; does not own the rods.
// Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <array>

class SuspensionTraction : public host::ComponentOf<SuspensionTraction>
{
public:
    using End = host::Handle<host::GameObject>;
    // Rods A-D, F, G, E, Q, W, R, T, Y: stretched and aimed.
    End susScal_1A, susScal_2A, susScale_1B, susScale_2B, susScale_1C, susScale_2C, susScale_1D, susScale_2D;
    End susScale_1F, susScale_2F, susScale_1G, susScale_2G, susScale_1E, susScale_2E, susScale_1Q, susScale_2Q;
    End susScale_1W, susScale_2W, susScale_1R, susScale_2R, susScale_1T, susScale_2T, susScale_1Y, susScale_2Y;
    // Rods V, N, M, H: aimed only.
    End susScale_1V, susScale_2V, susScale_1N, susScale_2N, susScale_1M, susScale_2M, susScale_1H, susScale_2H;
    // Springs A-D: stretched and aimed; springs E, F, G, Q: aimed only.
    End sus_1A_SP, sus_2A_SP, sus_1B_SP, sus_2B_SP, sus_1C_SP, sus_2C_SP, sus_1D_SP, sus_2D_SP;
    End sus_1E_SP, sus_2E_SP, sus_1F_SP, sus_2F_SP, sus_1G_SP, sus_2G_SP, sus_1Q_SP, sus_2Q_SP;

    static constexpr int kPairs = 24;
    static constexpr int kStretched = 16;
    // Rest lengths of the stretched pairs (originalLengthleft1 .. 16), in the order above (m).
    std::array<float, kStretched> originalLengthleft{};

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct Pair
    {
        End SuspensionTraction::*end1;
        End SuspensionTraction::*end2;
        int rest; // index into originalLengthleft, -1 when the pair is only aimed
    };
    static const std::array<Pair, kPairs> kPairTable;
    std::array<bool, kStretched> m_idle{}; // refused at start: never stretched
};
