// ManagerContainer: holder of the optional managers other framework modules plug in.
// One exists for the life of the process (AppManager::Managers); its slots start empty.
#pragma once

#include "shell/IRoomManager.h"

namespace Ostrel::KivManagers {

class ManagerContainer {
public:
    // Not owned: the plugged-in manager outlives its registration.
    IRoomManager* RoomManager() const { return roomManager_; }
    void SetRoomManager(IRoomManager* roomManager) { roomManager_ = roomManager; }

private:
    IRoomManager* roomManager_ = nullptr;
};

}  // namespace Ostrel::KivManagers
