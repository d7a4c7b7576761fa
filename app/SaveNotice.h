// SaveNotice: in a window, tells the player once that progress will not be kept (the data
// folder failed its check at start), as a message dialog over the first title screen.
#pragma once

#include <string>

namespace app {

class SaveNotice {
public:
    // `problem` empty: nothing to tell.
    explicit SaveNotice(std::string problem) : problem_(std::move(problem)) {}

    // Opens the dialog once the title is open; does nothing after that.
    void BeforeFrame();
    bool Shown() const { return shown_; }

private:
    std::string problem_;
    bool shown_ = false;
};

}  // namespace app
