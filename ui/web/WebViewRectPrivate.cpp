// WebViewRectPrivate: visibility from the group's opacity, margins from the screen corners.
#include "ui/web/WebViewRectPrivate.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceInfo.h"
#include "shell/ComponentUtil.h"

namespace Ostrel {

void WebViewRectPrivate::OnCreated() {
    panelRect = ComponentUtil::GetOrAddComponent<engine::UiRect>(*this);
    webView = ComponentUtil::GetOrAddComponent<engine::WebView>(*this);
    knownSize = panelRect->Size();
    knownFit = CurrentFit();
}

// The canvas is fitted to a resized screen after the components' frames: a new fit is
// seen, and the margins set, in the frame after the resize.
WebViewRectPrivate::CanvasFit WebViewRectPrivate::CurrentFit() {
    engine::Canvas* screenCanvas = GetCanvas();
    if (!screenCanvas) return {};
    return {screenCanvas->Rect().Size(), screenCanvas->ScaleFactor()};
}

void WebViewRectPrivate::OnFrame(float) {
    const CanvasFit fit = CurrentFit();
    if (panelRect && (panelRect->Size() != knownSize || fit != knownFit)) {
        knownSize = panelRect->Size();
        knownFit = fit;
        OnRectDimensionsChange();
    }
    engine::UiGroup* group = GetParentGroup();
    if (!group || !webView) return;
    const bool visible = engine::UiGroup::EffectiveAlpha(group->GetSceneObject()) >= 1.0f;
    if (visible == webView->GetVisibility()) return;
    webView->SetVisibility(visible);
    SetMargins();
}

void WebViewRectPrivate::OnRectDimensionsChange() { SetMargins(); }

engine::Canvas* WebViewRectPrivate::GetCanvas() {
    if (!canvas) canvas = GetSceneObject().GetComponentInParent<engine::Canvas>();
    return canvas.Get();
}

engine::UiGroup* WebViewRectPrivate::GetParentGroup() {
    if (!parentGroup) parentGroup = GetSceneObject().GetComponentInParent<engine::UiGroup>();
    return parentGroup.Get();
}

void WebViewRectPrivate::SetMargins() {
    engine::Canvas* screenCanvas = GetCanvas();
    if (!screenCanvas || !panelRect || !webView) return;
    // Bottom left, top left, top right, bottom right; screen pixels from the bottom left.
    const auto corners = panelRect->WorldCorners();
    const engine::Vec2 topLeft = screenCanvas->WorldToScreen(corners[1]);
    const engine::Vec2 bottomRight = screenCanvas->WorldToScreen(corners[3]);
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    // Each corner coordinate is truncated toward zero before it is taken from the screen size.
    const int left = static_cast<int>(topLeft.x);
    const int top = device.screenHeight - static_cast<int>(topLeft.y);
    const int right = device.screenWidth - static_cast<int>(bottomRight.x);
    const int bottom = static_cast<int>(bottomRight.y);
    webView->SetMargins(left, top, right, bottom);
}

}  // namespace Ostrel
