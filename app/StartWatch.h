// StartWatch: a run whose first screen never opens (a broken settings asset, missing
// views) ends within seconds, with one line, instead of idling until a limit.
#pragma once

namespace app {

class StartWatch {
public:
    // Game seconds a start may take; the title opens within a second when all is well.
    static constexpr double LimitSeconds = 10.0;

    // False, once said, when `time` is past the limit and no screen has opened yet.
    bool Check(double time);

private:
    bool opened_ = false;
};

}  // namespace app
