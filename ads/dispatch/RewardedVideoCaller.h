#pragma once
// RewardedVideoCaller: a button component that asks for a rewarded video and pays 500 when one runs
// to its end: the subscriber drops every subscriber when it pays, so a video that reports its end
// twice pays once. `Rewardtext` shows the total. Main thread only.

#include "host/core/GameObject.h"

#include <cstdint>

namespace host
{
class Text;
}

class RewardedVideoCaller final : public host::ComponentOf<RewardedVideoCaller>
{
public:
    static constexpr std::int32_t kReward = 500;

    host::Handle<host::Text> Rewardtext;
    std::int32_t rewardamount = 0;

    void showvideo();
    void increasetext();
};
