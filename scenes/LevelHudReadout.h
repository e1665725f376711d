#pragma once
// LevelHudReadout: the play panel's instruments: the car's speed (km/h, or mph when the host setting
// "speed-unit" is "mph"), the attempt's time against the level's par, coins taken of the level's
// total, checkpoints passed of the level's count, and the boost lamp (lit while the boost burns).
// The clock runs on game time while the play panel is up, so pause and the countdown hold it; it
// stops for good at the finish or the fall (the session's pending result), and ElapsedTime() then
// reads the attempt's time. On the first level (0) a hint with the keys shows for the first seconds of play, or
// with the pad's buttons once the pad was used, unless the touch plates show (the player drives by touch). Each label is rewritten only when the value it shows changes, into its own string, so a
// running frame formats nothing new.
//
// Reads, never writes: the session controller (coins), the level's checkpoints (their taken flag),
// the chase camera's target (the player car). The scene builder hands it its labels and the camera;
// it reads the level once the session has started it, and finds the car once the camera has one. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <array>
#include <string>
#include <vector>

class CanvasControl_734;
class ChaseCamera;
class CheckPointDetect;
namespace Kestrel
{
class VehicleBoost;
class VehicleController;
} // namespace Kestrel
namespace host
{
class Image;
class Text;
} // namespace host

namespace scenes
{

class TouchPlates;

class LevelHudReadout : public host::ComponentOf<LevelHudReadout>
{
public:
    static constexpr float kMphPerMetrePerSecond = 2.2369363f;
    static constexpr float kKmhPerMetrePerSecond = 3.6f;

    host::Handle<CanvasControl_734> canvas;
    host::Handle<ChaseCamera> camera;
    host::Handle<host::Text> speedText;   // "87"
    host::Handle<host::Text> unitText;    // "km/h" or "mph"
    host::Handle<host::Text> timeText;    // "0:12.4"
    host::Handle<host::Text> parText;     // "par 0:25.8"
    host::Handle<host::Text> coinText;    // "3/12"
    host::Handle<host::Text> checkpointText; // "1/4"
    host::Handle<host::Text> boostText;   // "BOOST"
    host::Handle<host::GameObject> hint;  // the keys hint: shown on the first level for kHintSeconds
    host::Handle<host::Text> hintText;
    host::Handle<TouchPlates> plates;     // the hint stays away while they show
    std::string keysHint;                 // the hint's line for the keyboard, as bound
    std::string padHint;                  // and for the pad
    static constexpr float kHintSeconds = 8.0f;

    void Start() override;
    void Update() override;

    // The attempt's time so far (s of game time); fixed once the attempt ended.
    float ElapsedTime() const { return m_elapsed; }
    // True once the car finished: ElapsedTime() is then the finishing time.
    bool Finished() const { return m_finished; }
    bool UsesMph() const { return m_mph; }

    // "m:ss.t" of seconds into out (at least 16 bytes); negative times read as 0.
    static void FormatTime(float seconds, char* out, int size);

private:
    // The level's par, coin total and checkpoints, once the session has started it.
    void ReadLevel();
    void FindCar();
    void Show(host::Handle<host::Text>& label, const char* text);

    std::vector<host::Handle<CheckPointDetect>> m_checkpoints;
    const void* m_seenTarget = nullptr; // the camera target the car was last looked up from
    host::Handle<Kestrel::VehicleController> m_car;
    host::Handle<Kestrel::VehicleBoost> m_boost;
    float m_elapsed = 0.0f;
    bool m_finished = false;
    bool m_stopped = false;
    bool m_mph = false;
    bool m_levelRead = false;
    bool m_hintDone = false;
    int m_hintShown = -1; // 0 the keys' line is written, 1 the pad's
    int m_coinTotal = 0;
    // What each label shows now, so an unchanged value is not formatted again.
    int m_shownSpeed = -1;
    int m_shownTenths = -1;
    int m_shownCoins = -1;
    int m_shownCheckpoints = -1;
    int m_shownBoost = -1;
};

} // namespace scenes
