// WebViewRectPrivate: keeps the embedded web view lined up with a UI rectangle.
//
// The web view is a native view over the whole UI that knows nothing of the layout or
// of fades. This component gives it the rectangle's place on the screen as margins and
// shows it only while the UI group around the panel is fully opaque, so that the page
// never hangs on screen while a dialog fades in or out. The margins are set again when
// the visibility changes and when the rectangle changes size, on the canvas or with the
// canvas's fit to a resized screen; a panel that only moves keeps its margins until then.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/WebView.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiRect.h"

namespace Ostrel {

class WebViewRectPrivate : public engine::Component {
public:
    void OnCreated() override;
    void OnFrame(float deltaTime) override;

protected:
    // The rectangle has a new size (checked once a frame).
    virtual void OnRectDimensionsChange();

    // The nearest canvas / UI group on the panel's object or its parents, found on first
    // use and kept; none when there is none.
    engine::Canvas* GetCanvas();
    engine::UiGroup* GetParentGroup();

    // Gives the web view the rectangle's screen place as margins in whole pixels.
    void SetMargins();

    engine::Ref<engine::WebView> webView;
    engine::Ref<engine::UiRect> panelRect;

private:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::UiGroup> parentGroup;
    // The canvas's fit (its size and scale) the margins were last checked against.
    struct CanvasFit {
        engine::Vec2 size{0.0f};
        float scale = 0.0f;
        friend bool operator==(const CanvasFit&, const CanvasFit&) = default;
    };
    CanvasFit CurrentFit();

    engine::Vec2 knownSize{0.0f};
    CanvasFit knownFit;
};

}  // namespace Ostrel
