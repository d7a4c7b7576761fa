// IRoomManager: the interface of an optional room manager that another module of the
// framework can plug into the manager container. It declares no operations.
#pragma once

namespace Ostrel::KivManagers {

class IRoomManager {
public:
    virtual ~IRoomManager() = default;
};

}  // namespace Ostrel::KivManagers
