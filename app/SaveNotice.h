// SaveNotice: in a window, tells the player once that progress is not being kept, as a
// message dialog over the next title screen: the data folder failed its check at start,
// or a save failed later on (engine/storage/SaveFailures.h), on the desktop and in the
// browser alike.
#pragma once

#include <string>

namespace app {

class SaveNotice {
public:
    // `problem`: what failed at start; empty: nothing yet.
    explicit SaveNotice(std::string problem) : problem_(std::move(problem)) {}

    // Opens the dialog once there is something to tell and the title is open; does
    // nothing after that.
    void BeforeFrame();
    bool Shown() const { return shown_; }

private:
    std::string problem_;
    bool shown_ = false;
};

}  // namespace app
