#pragma once
// AdLoaders: the small loader components the scenes carry so the ad layer is set up once per launch
// and every scene with ads starts with its banner requested.
//   MainplayAdLoader        first scene and main menu: creates the configuration reader from its
//                           template while `onetime` holds (the first time, once per process); when
//                           active, puts the time scale back to 1 and asks for the banner, except the
//                           very first time on a platform other than Android.
//   LevelselectionAdLoader  level-selection panels: time scale 1 and the banner request; without a
//                           dispatcher yet (the configuration chain stopped at a failed fetch) it has
//                           the reader create it, once.
//   GameplayAdLoader        level scenes: the banner request when the scene starts.
//   MainMenuadloader        main menu: clears its own `onetime` when active.
// "The dispatcher exists" and the banner request go through DispatcherLink. None owns what it
// creates: the reader and the dispatcher live for the process. Main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"

class MainplayAdLoader : public host::ComponentOf<MainplayAdLoader>
{
public:
    static inline bool onetime = true;

    host::Handle<host::GameObject> xml_Readerobj; // template carrying the ReaderXMLController

    void Awake() override;
    void OnEnable() override;
};

class LevelselectionAdLoader : public host::ComponentOf<LevelselectionAdLoader>
{
public:
    void OnEnable() override;
};

class GameplayAdLoader : public host::ComponentOf<GameplayAdLoader>
{
public:
    void Awake() override;
};

class MainMenuadloader : public host::ComponentOf<MainMenuadloader>
{
public:
    static inline bool onetime = true;

    void OnEnable() override;
};
