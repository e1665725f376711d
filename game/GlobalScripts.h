#pragma once
// GlobalScripts: the two process-wide run-time flags several parts of the game share.
// Both start false at process start, are never persisted and never set back to false:
//   analyticsReady — set by the analytics start-up once the analytics library reports its
//                    dependencies available; every analytics event is sent only while it is set.
//   Appquit        — set by the performance check when the device is too slow; the menu then quits
//                    instead of loading a level.
// Main thread only.

class GlobalScripts
{
public:
    static bool analyticsReady;
    static bool Appquit;

    // The analytics start-up: asks the analytics logger to check its dependencies; when they are
    // available, switches collection on and sets analyticsReady; otherwise writes a log line and the
    // flag stays as it was. Returns the flag.
    static bool StartAnalytics();
};
