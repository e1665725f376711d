#pragma once
// AdsCallerTemplate: the template of the dispatcher object that the reader copies once its
// configuration chain ends: an object "AdsCaller" carrying Adscaller (also the "admob" adapter),
// MainAdsManagerController and the adapters of the networks "fb" (interstitials and videos, top
// banner), "unityad", "applovin" and "irns". The copy survives scene loads; its adapters find the
// simulated networks when they awake (starting them from the shipped settings when none run).
// Linking this file also makes the simulated "fb" network every reader's default "fb" client.
// The world owns the template. Main thread only.

namespace host
{
class GameObject;
class World;
} // namespace host

namespace ads
{

host::GameObject& CreateAdsCallerTemplate(host::World& world);

} // namespace ads
