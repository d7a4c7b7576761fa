// BrowserVibrator: one call of navigator.vibrate per vibration.
#include "BrowserVibrator.h"

#include <emscripten.h>

namespace engine::web {

namespace {

EM_JS(int, JsCanVibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });

EM_JS(void, JsVibrate, (double milliseconds), { navigator.vibrate(milliseconds); });

}  // namespace

bool BrowserVibrator::Available() { return JsCanVibrate() != 0; }

void BrowserVibrator::Vibrate(std::int64_t milliseconds) { JsVibrate(static_cast<double>(milliseconds)); }

}  // namespace engine::web
