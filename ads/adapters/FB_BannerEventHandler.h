#pragma once
// FB_BannerEventHandler: the top banner of the network "fb", 50 points high. A banner that loads
// hides the "admob" banner; a missing placement or a failed load falls back to the "admob" banner.
//
// One instance, registered in `instance` when it awakes, riding on the dispatcher object. The
// placement is read from the reader at every load. Main thread only.

#include "ads/adapters/NetworkLink.h"

#include "host/core/GameObject.h"

class FB_BannerEventHandler final : public host::ComponentOf<FB_BannerEventHandler>,
                                    private ads::SimulatedAdListener
{
public:
    static inline host::Handle<FB_BannerEventHandler> instance;

    FB_BannerEventHandler() = default;
    FB_BannerEventHandler(const FB_BannerEventHandler& other)
        : host::ComponentOf<FB_BannerEventHandler>(other)
    {
    }

    bool is_baner_on = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void load_Banner();
    void on_failbanner();
    void ondestroy_Banner();

    ads::SimulatedNetwork* Client() const { return m_client.Get(); }

private:
    void OnAdEvent(ads::AdSlot slot, ads::AdEvent event, std::string_view message) override;

    ads::NetworkLink m_client;
};
